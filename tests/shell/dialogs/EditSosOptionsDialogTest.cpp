// The strength-of-schedule options dialog's place in the settings file.

#include "shell/dialogs/EditSosOptionsDialog.h"

#include "ranking/SoSUtils.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

class EditSosOptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { test::qtApp(); }
    test::TScopedRecordingHooks hooks;
    TSosOptions options;
};

// The dialog's section after it was opened and closed: erased and written again with the place it
// read; a value that does not parse is read as its default.
TEST_F(EditSosOptionsDialogTest, TheSettingsSectionIsWrittenBackAsRead)
{
    const struct
    {
        const char* Before;
        const char* After;
    } cases[] = {
        {"", "[EditSosOptionsDialog]\n"
             "Top=100\n"
             "Left=100\n"},
        {"[Other]\nKey=1\n\n[EditSosOptionsDialog]\nOwn=x\nLeft=40\nTop=30\n",
         "[Other]\n"
         "Key=1\n"
         "\n"
         "[EditSosOptionsDialog]\n"
         "Top=30\n"
         "Left=40\n"},
        {"[EditSosOptionsDialog]\nLeft=abc\nTop=\n", "[EditSosOptionsDialog]\n"
                                                     "Top=100\n"
                                                     "Left=100\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::settingsTextAfter(hooks.folder(), c.Before,
                                          [&] { TEditSosOptionsDialog dlg(options); }),
                  c.After)
            << c.Before;
}

} // namespace
