#pragma once
// Platform hooks for tests: every call is recorded, answers come from scripts (queues), the
// clock is fixed and the program folder is a temporary folder.

#include "TestSupport.h"
#include "kpl/core/kplHooks.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zlv::test {

// One message box or question shown.
struct TMessageCall
{
    bool IsQuestion = false;
    std::string Text;
    std::string Caption;
    int Flags = 0;
    int Answer = 0;    // the button returned
    int BusyDepth = 0; // busy cursors shown at the time
};

// One file-chooser call.
struct TFileChoiceCall
{
    kpl::TFileChooserMode Mode = kpl::TFileChooserMode::fcOpen;
    std::string Folder;
    std::string Mask;
    std::string Caption;
    std::string DefaultName;
    std::string Answer;
};

class TRecordingHooks : public kpl::TPlatformHooks
{
public:
    // The fixed clock starts at 1 Sept 2012, 12:00 (day 41153.5).
    explicit TRecordingHooks(std::string programFolder = {});

    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    int Question(const std::string& text, const std::string& caption, int flags) override;
    void BeginBusyCursor() override;
    void EndBusyCursor() override;
    bool PlaySound(const std::string& filePath) override;
    std::string ChooseFile(kpl::TFileChooserMode mode, const std::string& folder,
                           const std::string& mask, const std::string& caption,
                           const std::string& defaultName) override;
    bool CanAsk() override { return FCanAsk; }
    double Now() override { return FNow; }
    std::string ProgramFolder() override { return FProgramFolder; }
    std::string ProgramName() override { return FProgramName; }

    // Scripts. Message boxes and questions share one queue of buttons; an empty queue answers
    // the default button of the flags.
    void QueueAnswer(int buttonId) { FAnswers.push_back(buttonId); }
    // Empty string = cancelled; an empty queue answers cancelled.
    void QueueFileChoice(const std::string& path) { FFileAnswers.push_back(path); }
    void SetNow(double dayNumber) { FNow = dayNumber; }
    // Whether questions are asked (true) or said on standard error.
    void SetCanAsk(bool canAsk) { FCanAsk = canAsk; }
    void SetProgramFolder(const std::string& folder) { FProgramFolder = folder; }
    void SetProgramName(const std::string& name) { FProgramName = name; }
    // The sound player's answer.
    void SetSoundResult(bool played) { FSoundResult = played; }

    // Records.
    std::vector<TMessageCall> Messages;
    std::vector<std::string> Sounds;
    std::vector<TFileChoiceCall> FileChoices;
    int BusyBegins = 0;
    int BusyEnds = 0;
    int BusyDepth = 0;
    int MaxBusyDepth = 0;

    // Answers still queued.
    std::size_t PendingAnswers() const { return FAnswers.size(); }
    // The last message's text, or "" when none.
    std::string LastMessageText() const;
    void ClearRecords();

private:
    int NextAnswer(int flags);

    std::deque<int> FAnswers;
    std::deque<std::string> FFileAnswers;
    double FNow;
    bool FCanAsk = true;
    std::string FProgramFolder;
    std::string FProgramName = "zlv";
    bool FSoundResult = true;
};

// Installs recording hooks with a fresh temporary program folder for its lifetime and puts the
// previous hooks back afterwards. Also seeds the random generator (fixed seed 12345).
class TScopedRecordingHooks
{
public:
    TScopedRecordingHooks();
    ~TScopedRecordingHooks();
    TScopedRecordingHooks(const TScopedRecordingHooks&) = delete;
    TScopedRecordingHooks& operator=(const TScopedRecordingHooks&) = delete;

    TRecordingHooks& hooks() { return *FHooks; }
    TRecordingHooks* operator->() { return FHooks.get(); }
    // The program folder (without trailing '/'); while the hooks are in force, the user's
    // state folder (XDG_STATE_HOME) is its "state" sub-folder.
    const std::filesystem::path& folder() const { return FDir.path(); }
    std::string folderStr() const { return FDir.str(); }

private:
    TempDir FDir;
    std::unique_ptr<TRecordingHooks> FHooks;
    kpl::TPlatformHooks* FPrevious = nullptr;
    std::string FPreviousState;
    bool FHadState = false;
};

} // namespace zlv::test
