/*
 * Fake platform hooks for tests. Each dialog, sound, busy-cursor and file-chooser call is appended
 * to a public record, and answers come from queues the test fills beforehand.
 * TScopedRecordingHooks builds one over a temporary folder and installs it in place of the running
 * hooks. It also fixes the random seed and points XDG_STATE_HOME into that folder, then undoes the
 * hook and environment changes when destroyed.
 */
#include "RecordingHooks.h"

#include <cstdlib>

#include "kpl/core/kplLib.h"

namespace zlv::test {

TRecordingHooks::TRecordingHooks(std::string programFolder)
    : FNow(41153.5), FProgramFolder(std::move(programFolder))
{
}

int TRecordingHooks::NextAnswer(int flags)
{
    // An exhausted queue falls back to the default button of the flags, so a test need not script
    // every dialog.
    if (FAnswers.empty())
        return kpl::DefaultButtonOf(flags);
    const int a = FAnswers.front();
    FAnswers.pop_front();
    return a;
}

int TRecordingHooks::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    const int answer = NextAnswer(flags);
    // The busy depth is copied at the moment of the call, so tests can check whether a dialog
    // appeared while a busy cursor was shown.
    Messages.push_back(TMessageCall{false, text, caption, flags, answer, BusyDepth});
    return answer;
}

int TRecordingHooks::Question(const std::string& text, const std::string& caption, int flags)
{
    const int answer = NextAnswer(flags);
    Messages.push_back(TMessageCall{true, text, caption, flags, answer, BusyDepth});
    return answer;
}

void TRecordingHooks::BeginBusyCursor()
{
    ++BusyBegins;
    ++BusyDepth;
    // MaxBusyDepth keeps the deepest nesting seen; e.g. two Begins then two Ends leave BusyDepth
    // at 0 but MaxBusyDepth at 2.
    if (BusyDepth > MaxBusyDepth)
        MaxBusyDepth = BusyDepth;
}

void TRecordingHooks::EndBusyCursor()
{
    ++BusyEnds;
    --BusyDepth;
}

bool TRecordingHooks::PlaySound(const std::string& filePath)
{
    Sounds.push_back(filePath);
    return FSoundResult;
}

std::string TRecordingHooks::ChooseFile(kpl::TFileChooserMode mode, const std::string& folder,
                                        const std::string& mask, const std::string& caption,
                                        const std::string& defaultName)
{
    std::string answer;
    // An empty queue yields the empty string, which reads as cancelled, and that answer is still
    // recorded.
    if (!FFileAnswers.empty()) {
        answer = FFileAnswers.front();
        FFileAnswers.pop_front();
    }
    FileChoices.push_back(TFileChoiceCall{mode, folder, mask, caption, defaultName, answer});
    return answer;
}

std::string TRecordingHooks::LastMessageText() const
{
    return Messages.empty() ? std::string() : Messages.back().Text;
}

void TRecordingHooks::ClearRecords()
{
    Messages.clear();
    Sounds.clear();
    FileChoices.clear();
    // Only the records are reset; queued answers, the clock and the other settings stay as they
    // are.
    BusyBegins = BusyEnds = BusyDepth = MaxBusyDepth = 0;
}

// FDir is declared before FHooks, so the temporary folder exists when its path is handed to the
// hooks.
TScopedRecordingHooks::TScopedRecordingHooks()
    : FHooks(std::make_unique<TRecordingHooks>(FDir.str()))
{
    // InstallHooks returns the hooks it replaces; they are kept so the destructor can put them
    // back.
    FPrevious = kpl::InstallHooks(FHooks.get());
    kpl::RandSeed(12345);
    // The program's state folder (recovery copies, kept seasons) is the test's own.
    if (const char* state = std::getenv("XDG_STATE_HOME")) {
        FPreviousState = state;
        FHadState = true;
    }
    ::setenv("XDG_STATE_HOME", (FDir.path() / "state").c_str(), 1);
}

TScopedRecordingHooks::~TScopedRecordingHooks()
{
    // A variable that was absent before is unset again rather than left set or set to an empty
    // value.
    kpl::InstallHooks(FPrevious);
    if (FHadState)
        ::setenv("XDG_STATE_HOME", FPreviousState.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

} // namespace zlv::test
