/*
 * SetUp prepares a fresh Data folder under the hooks' folder with a copy of the built 2012 sample
 * season, installs the page frames and derives the instance key from that folder's path. The
 * program does not start in SetUp: a test or derived fixture calls start(), which builds a
 * TZlvProgram from options() and returns what Startup reports. closeAndShutDown() and
 * messageShown() need a started program and work through it and through the messages the hooks
 * recorded. TearDown destroys the program before the current season is freed.
 */
#pragma once
// The program started offscreen on a temporary program folder (the recording hooks' folder)
// that holds a copy of the 2012 sample season, with a single-instance key of its own.

#include "pages/AllPages.h"
#include "season/Season.h"
#include "shell/app/MainForm.h"
#include "shell/app/ZlvProgram.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zlv::test {

class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qtApp();
        InstallPageFrames();
        std::filesystem::create_directories(data());
        const std::filesystem::path sample = binaryDir() / "bin" / "Data" / "2012.fbd";
        ASSERT_TRUE(std::filesystem::exists(sample)) << "the build makes the sample season";
        // copy_file with default options fails with an exception if the target already exists, so
        // each test needs a folder that starts empty.
        std::filesystem::copy_file(sample, data() / "2012.fbd");
        // Folder paths differ between tests, so two tests never share an instance key.
        key = QString("PREVINST:test-%1").arg(QString::fromStdString(hooks.folderStr()));
    }

    void TearDown() override
    {
        // The program goes before FreeCurrentSeason runs, and the hooks member, declared first,
        // outlives both.
        program.reset();
        FreeCurrentSeason();
    }

    std::filesystem::path data() const { return hooks.folder() / "Data"; }
    std::filesystem::path iniPath() const { return hooks.folder() / "zlv.ini"; }

    TZlvStartOptions options(QStringList args = {"zlv"}) const
    {
        TZlvStartOptions o;
        o.InstanceKey = key;
        o.Arguments = std::move(args);
        o.InstallQtHooks = false;
        // The program gets 300 ms for the instance-activation step.
        o.ActivateTimeoutMs = 300;
        return o;
    }

    bool start(QStringList args = {"zlv"})
    {
        program = std::make_unique<TZlvProgram>(
            *static_cast<QApplication*>(QApplication::instance()), options(std::move(args)));
        return program->Startup();
    }

    // Closes the window as the user does and runs shutdown.
    void closeAndShutDown()
    {
        TZLVMainForm* form = program->MainForm();
        ASSERT_NE(form, nullptr);
        form->close();
        program->Shutdown();
    }

    // A message matches only when its text and caption both match exactly.
    bool messageShown(const std::string& text, const std::string& caption)
    {
        for (const auto& m : hooks.hooks().Messages)
            if (m.Text == text && m.Caption == caption)
                return true;
        return false;
    }

    TScopedRecordingHooks hooks;
    QString key;
    std::unique_ptr<TZlvProgram> program;
};

} // namespace zlv::test
