#pragma once
// A small college season and the program objects the game dialogs need, for widget tests
// (header only: its tests link the games page library).

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/gu/GuiUtilities.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace zlv::test {

class GameEditorsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qtApp();
        FreshPrefs.emplace(Prefs);
        CreatePrefs();
        Prefs->UseImages = false;
        FreshGU.emplace(GU);
        TConference* big = s.conference("Big Ten");
        TConference* mac = s.conference("MAC");
        ohio = s.team("Ohio State", big);
        mich = s.team("Michigan", big);
        iowa = s.team("Iowa", big);
        kent = s.team("Kent State", mac);
        toledo = s.team("Toledo", mac);
        game = s.game(mich, ohio, 2012, 11, 24, 21, 26);
        s.game(kent, toledo, 2012, 10, 13);
        s->RestoreRefDate(kpl::EncodeDate(2012, 12, 31));
        hooks->SetNow(kpl::EncodeDate(2013, 1, 15) + 0.5);
    }
    void TearDown() override
    {
        FreshGU.reset();
        FreshPrefs.reset();
    }
    // Types text and presses a key into the window's focused control (the window's own focus
    // child: the window may not be the active one yet).
    static void typeInto(QWidget* window, const QString& text, Qt::Key key)
    {
        ASSERT_NE(window, nullptr);
        QWidget* f = window->focusWidget() ? window->focusWidget() : window;
        ASSERT_NE(f, nullptr);
        if (!text.isEmpty())
            QTest::keyClicks(f, text);
        QTest::keyClick(f, key);
    }

    TScopedRecordingHooks hooks;
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
    std::optional<kpl::TGlobalObject<TGuiUtilities>::TReplacement> FreshGU;
    SeasonBuilder s;
    TTeam *ohio, *mich, *iowa, *kent, *toledo;
    TGame* game = nullptr;
};

} // namespace zlv::test
