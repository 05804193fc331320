#pragma once
// The logo caches (TeamMiniImages, TVMiniImages): ready-made 20- and 25-pixel pixmaps keyed by
// the item's unique ID and the size, used by grids and lists on the user-interface thread; and
// TOptImages, the worker thread that writes the "Opt/" bitmaps of every GIF once (QImage only).

#include "shell/gu/OptImagesModel.h"

#include <QPixmap>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QRect;

namespace zlv {

class TFBSeason;
class TZLVItem;

class TMiniImages
{
public:
    explicit TMiniImages(bool transparent = false) : FTransparent(transparent) {}
    virtual ~TMiniImages() = default;
    TMiniImages(const TMiniImages&) = delete;
    TMiniImages& operator=(const TMiniImages&) = delete;

    bool Transparent() const { return FTransparent; }
    int Count() const { return static_cast<int>(FImages.size()); }
    void FreeAndClearImages();
    // The index of the entry for the item's unique ID and size, -1 when absent.
    int GetIdxOfImage(const TZLVItem* item, int size) const;
    // The pixmap at an index; null outside the list.
    const QPixmap* GetBitmap(int idx) const;
    const std::string& KeyAt(int idx) const;
    void AddBitmap(QPixmap bitmap, const TZLVItem* item, int size);
    // Draws the item's logo of that size in rect (centred horizontally unless noCenter, at the
    // top); loads and keeps it first when missing. False when there is nothing to draw (a load
    // that failed is not remembered).
    bool DrawImage(const TZLVItem* item, int size, bool noCenter, const QRect& rect,
                   QPainter& painter);
    // Drops the item's 20- and 25-pixel entries (its picture changed).
    void ImageHasChanged(const TZLVItem* item);
    // Refills the cache for a season (nothing in the base).
    virtual void Populate(const TFBSeason* season);

protected:
    // Loads an item's logo at a size through the picture loader; null when it did not load.
    QPixmap LoadImage(const TZLVItem* item, int size) const;
    // Loads both sizes of each item not yet cached.
    void LoadAll(const std::vector<const TZLVItem*>& items);

private:
    std::vector<std::pair<std::string, QPixmap>> FImages; // sorted by key
    bool FTransparent;
};

class TTeamMiniImages : public TMiniImages
{
public:
    TTeamMiniImages() : TMiniImages(false) {}
    // The teams of the levels whose mini images are wanted, when "Opt" exists beside the team
    // pictures; else the cache stays empty and fills as logos are drawn.
    void Populate(const TFBSeason* season) override;
};

class TTVMiniImages : public TMiniImages
{
public:
    TTVMiniImages() : TMiniImages(true) {}
    // Every network of the season's TV list, when "Opt" exists beside the TV pictures.
    void Populate(const TFBSeason* season) override;
};

extern std::unique_ptr<TTeamMiniImages> TeamMiniImages;
extern std::unique_ptr<TTVMiniImages> TVMiniImages;
void CreateMiniImages();
void FreeMiniImages();

// The picture optimiser: for each folder and size writes the missing or outdated bitmaps
// (squared, Lanczos-3, 24 bits), each under a temporary name renamed into place. Touches only
// files and its own fields; at the end ImagesOptimized comes on the thread that made the object
// (queued), with the number of GIF files for which a bitmap was written. Stop() ends it before
// the next file.
class TOptImages : public QThread
{
    Q_OBJECT
public:
    explicit TOptImages(std::vector<TOptFolder> folders, QObject* parent = nullptr);
    // Stops and waits for a running worker.
    ~TOptImages() override;

    // Running from here until the work ends or stops.
    void Start();
    bool Running() const { return FRunning.load(); }
    int OptCount() const { return FOptCount.load(); }
    void Stop() { requestInterruption(); }
    // Stop and wait (shutdown).
    void StopAndWait();

    // Writes one bitmap: false when the GIF could not be read or the file not written.
    static bool MakeBitmap(const std::string& gifFile, const std::string& bmpFile, int size);

signals:
    // On the owner's thread after a run that was not stopped.
    void ImagesOptimized(int optCount);
    // On the worker thread before each GIF file (tests connect directly).
    void FileStarting(const std::string& gifFile);

protected:
    void run() override;

private:
    std::vector<TOptFolder> FFolders;
    std::atomic<bool> FRunning{false};
    std::atomic<int> FOptCount{0};
};

// The hand-over at the end of a run that wrote something: both caches emptied, the timed
// notice "Image optimization" for 5000 ms with a beep.
void OptImagesFinished(QWidget* owner, int optCount);

} // namespace zlv
