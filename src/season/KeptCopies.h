#pragma once
// Copies of a season that stand in for a save: "NAME.unsaved-yyyymmdd-hhnnss.fbd" ("-2", ...
// before ".fbd" when the name was taken), kept when the season could not be saved as the
// program ended (beside the season file, else in the state folder, else in the temporary
// folder), and the recovery copy "NAME.recovery-yyyymmdd-hhnnss.KEY.fbd" in the state folder,
// written while changes are unsaved (KEY names the season file it belongs to). At start each
// copy of the season being loaded is offered for restoring; a declined one is not offered again.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kpl {
class TIniFile;
}

namespace zlv {

enum class TKeptKind
{
    Unsaved, // kept as the program ended
    Recovery // written a few seconds after the last unsaved change
};

struct TKeptCopy
{
    std::string File; // the full path
    TKeptKind Kind = TKeptKind::Unsaved;
    double Kept = -1; // when it was kept (local day number, from its name)
};

// Whether a season name (the file name without folder and ".fbd") is a kept copy's
// ("2012.unsaved-20121217-203015", "2012.unsaved-20121217-203015-2"): no season of its own.
bool IsKeptCopyName(const std::string& nameNoExt);
// "NAME.unsaved-yyyymmdd-hhnnss", the name without copy number and extension of a copy of the
// season file kept at `now`.
std::string UnsavedCopyBase(const std::string& seasonFile, double now);

// The recovery copy of `seasonFile` kept at `now`, in `stateFolder` (with trailing '/').
std::string RecoveryCopyName(const std::string& seasonFile, double now,
                             const std::string& stateFolder);

// The season file a name given at start stands for, as the reader finds it: the name itself when
// that is a file, else the data folder's ".fbd" of that name.
std::string SeasonFileOfName(const std::string& name);

// The copies of `seasonFile` to offer, newest first: its unsaved copies beside it, in
// `stateFolder` and in `tempFolder`, and its recovery copies in `stateFolder` that are newer
// than the file (every one when the file is missing). Empty folders are not searched.
std::vector<TKeptCopy> KeptCopiesOf(const std::string& seasonFile, const std::string& stateFolder,
                                    const std::string& tempFolder);
// The same in the program's folders: StateFolder() and the system's temporary folder.
std::vector<TKeptCopy> KeptCopiesOf(const std::string& seasonFile);

// The copies the user chose not to restore, kept in the settings file's section
// "DeclinedKeptCopies" ("1=PATH", "2=PATH", ...).
class TDeclinedCopies
{
public:
    inline static const char* const Section = "DeclinedKeptCopies";
    explicit TDeclinedCopies(kpl::TIniFile& ini);

    bool Contains(const std::string& file) const;
    void Add(const std::string& file);
    // Forgets the copies that are gone (written only when one was).
    void ForgetMissing();
    const std::vector<std::string>& Files() const { return FFiles; }

private:
    void Write();

    kpl::TIniFile& FIni;
    std::vector<std::string> FFiles;
};

inline constexpr const char* KeptCopyCaption = "Unsaved season kept";
// The offer: when and where the copy was kept, and what Yes and No do.
std::string KeptCopyText(const TKeptCopy& copy, const std::string& seasonFile);
// The line said on standard error when no one can be asked.
std::string KeptCopyLine(const TKeptCopy& copy, const std::string& seasonFile);

// Restores the copy: the season file (when there) is first copied to the backup folder as every
// replaced season is, then the copy takes its place and is gone. False with `error` when a step
// failed; the season file is then as it was.
bool RestoreKeptCopy(const TKeptCopy& copy, const std::string& seasonFile, double now,
                     std::string& error);

// The start's offer for the season file: each copy not declined is offered in a question when
// `canAsk` (Yes restores it, No declines it for good), else said on `err`. A failed restore is
// shown. A question that ends while `ending` says the program is ending is no answer: nothing
// more is asked or remembered. The copies restored.
int OfferKeptCopies(const std::vector<TKeptCopy>& copies, const std::string& seasonFile,
                    kpl::TIniFile& ini, bool canAsk, std::FILE* err,
                    const std::function<bool()>& ending = {});

} // namespace zlv
