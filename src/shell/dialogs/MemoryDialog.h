#pragma once
// System statistics ("System Stats"): how many conferences, teams, games and polls the loaded
// season holds with an estimate of their memory, and the screen and the machine's memory load.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;

namespace zlv {

class TFBSeason;

enum TMemorySize
{
    msBytes,
    msKilobytes,
    msMegaBytes,
    msGigabyte
};
inline constexpr const char* TMemorySizeStr[4] = {"Bytes", "Kilobytes", "Megabytes", "Gigabyte"};

// The machine's memory status (from /proc/meminfo), read when made and by Update.
class TWindowsMemoryInfo
{
public:
    TWindowsMemoryInfo();
    void Update();
    // Parses a /proc/meminfo text (tests).
    void ParseMemInfo(const std::string& text);

    int MemoryLoad() const { return FMemoryLoad; } // percent in use
    std::uint64_t AvailableMemory() const { return FAvailPhys; }
    std::uint64_t PhysicalMemory() const { return FTotalPhys; }
    std::uint64_t AvailableVirtualMemory() const { return FAvailVirtual; }
    std::uint64_t PhysicalVirtualMemory() const { return FTotalVirtual; }
    std::uint64_t PageStoreSize() const { return FTotalPage; }
    std::uint64_t AvailablePageSize() const { return FAvailPage; }

private:
    int FMemoryLoad = 0;
    std::uint64_t FTotalPhys = 0;
    std::uint64_t FAvailPhys = 0;
    std::uint64_t FTotalPage = 0;
    std::uint64_t FAvailPage = 0;
    std::uint64_t FTotalVirtual = 0;
    std::uint64_t FAvailVirtual = 0;
};

// One grid row: name, count, kilobytes.
struct TMemoryRow
{
    std::string Name;
    int Count = 0;
    double KB = 0;
};

// The four rows (Conferences, Teams, Games, Polls) of a season.
std::vector<TMemoryRow> SeasonMemoryRows(const TFBSeason& season);
// "1,234.5": one decimal and thousands separators.
std::string FormatKB(double kb);

class TMemoryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TMemoryDialog(QWidget* parent = nullptr);

private:
    QTableWidget* FGrid = nullptr;
    QLabel* ColorLabel = nullptr;
    QLabel* ResolutionLabel = nullptr;
    QLabel* MemoryLabel = nullptr;
};

// Creates, shows modally and frees the dialog.
void ShowMemoryDialog(QWidget* parent);

} // namespace zlv
