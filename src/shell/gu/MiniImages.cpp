/*
 * Keeps each item's logo pixmaps in a sorted vector of key/pixmap pairs, and runs the thread that
 * writes the "Opt/" bitmaps. DrawImage finds an entry by binary search on MiniImageKey. When the
 * entry is missing, DrawImage loads it through GU->LoadThisImage and inserts it at its sorted
 * place; Populate fills a cache ahead of time from a season. CreateMiniImages makes the two global
 * caches and routes GU->OnDrawTVLogo to the TV cache. TOptImages::run writes bitmaps on the
 * worker, then queues ImagesOptimized to the owner's thread, where OptImagesFinished empties both
 * caches so that later draws load each logo again.
 */
#include "shell/gu/MiniImages.h"

#include "kpl/core/kplLib.h"
#include "kpl/ui/kplTimedMessage.h"
#include "season/AppFolders.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Team.h"
#include "shell/gu/GuiUtilities.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zlv {

std::unique_ptr<TTeamMiniImages> TeamMiniImages;
std::unique_ptr<TTVMiniImages> TVMiniImages;

void CreateMiniImages()
{
    if (!TeamMiniImages)
        TeamMiniImages = std::make_unique<TTeamMiniImages>();
    if (!TVMiniImages)
        TVMiniImages = std::make_unique<TTVMiniImages>();
    // The lambda tests TVMiniImages on every call, so once FreeMiniImages has reset the cache, a
    // late call draws nothing and returns false.
    GU->OnDrawTVLogo = [](const TTV* tv, int size, bool noCenter, const QRect& rect,
                          QPainter& painter) {
        return TVMiniImages && TVMiniImages->DrawImage(tv, size, noCenter, rect, painter);
    };
}

void FreeMiniImages()
{
    // The callback is cleared before the caches are reset, so the painter stops calling into the
    // TV cache before that cache goes away.
    GU->OnDrawTVLogo = nullptr;
    TeamMiniImages.reset();
    TVMiniImages.reset();
}

// ---- TMiniImages ----

void TMiniImages::FreeAndClearImages()
{
    FImages.clear();
}

int TMiniImages::GetIdxOfImage(const TZLVItem* item, int size) const
{
    if (!item)
        return -1;
    const std::string key = MiniImageKey(item->UniqueID(), size);
    // The binary search works because AddBitmap inserts every entry at its lower_bound, which
    // keeps FImages sorted by key; the comparator looks only at the key string, such as
    // "ab3x_12-25".
    const auto at =
        std::lower_bound(FImages.begin(), FImages.end(), key,
                         [](const auto& e, const std::string& k) { return e.first < k; });
    return at != FImages.end() && at->first == key ? static_cast<int>(at - FImages.begin()) : -1;
}

const QPixmap* TMiniImages::GetBitmap(int idx) const
{
    return idx >= 0 && idx < Count() ? &FImages[static_cast<std::size_t>(idx)].second : nullptr;
}

const std::string& TMiniImages::KeyAt(int idx) const
{
    // The empty string is static so that the returned reference stays valid when the index is
    // outside the list.
    static const std::string none;
    return idx >= 0 && idx < Count() ? FImages[static_cast<std::size_t>(idx)].first : none;
}

void TMiniImages::AddBitmap(QPixmap bitmap, const TZLVItem* item, int size)
{
    if (!item)
        return;
    const std::string key = MiniImageKey(item->UniqueID(), size);
    const auto at =
        std::lower_bound(FImages.begin(), FImages.end(), key,
                         [](const auto& e, const std::string& k) { return e.first < k; });
    // An existing key has its pixmap replaced in place, so a key never appears twice; a new key
    // goes in at its sorted position.
    if (at != FImages.end() && at->first == key)
        at->second = std::move(bitmap);
    else
        FImages.insert(at, {key, std::move(bitmap)});
}

QPixmap TMiniImages::LoadImage(const TZLVItem* item, int size) const
{
    if (!item || item->Graphic().empty())
        return {};
    QImage img;
    if (!GU->LoadThisImage(img, size, item->Graphic(), true))
        return {};
    // Converting to RGB888 drops any alpha; for a transparent cache (the TV one), pure black
    // pixels are masked out instead.
    img = img.convertToFormat(QImage::Format_RGB888);
    QPixmap pixmap = QPixmap::fromImage(img);
    if (FTransparent)
        pixmap.setMask(pixmap.createMaskFromColor(Qt::black));
    return pixmap;
}

bool TMiniImages::DrawImage(const TZLVItem* item, int size, bool noCenter, const QRect& rect,
                            QPainter& painter)
{
    if (!item)
        return false;
    int idx = GetIdxOfImage(item, size);
    if (idx < 0) {
        QPixmap loaded = LoadImage(item, size);
        if (loaded.isNull())
            return false; // not remembered: the next draw tries again
        AddBitmap(std::move(loaded), item, size);
        // The index is looked up again because the insert may have shifted the indices.
        idx = GetIdxOfImage(item, size);
    }
    const QPixmap& pixmap = *GetBitmap(idx);
    int left = rect.left();
    if (!noCenter) {
        // Centring example: a rect 40 pixels wide and a 25-pixel logo give room 7 (15 halved in
        // integers), so the logo starts 7 pixels in. A logo wider than the rect gives room 0 or
        // less and stays at the left edge; the top is never moved.
        const int room = (rect.width() - pixmap.width()) / 2;
        if (room > 0)
            left += room;
    }
    painter.drawPixmap(left, rect.top(), pixmap);
    return true;
}

void TMiniImages::ImageHasChanged(const TZLVItem* item)
{
    // Each size is looked up afresh after the previous erase, so the second index is still valid.
    for (int size : MiniImageSizes) {
        const int idx = GetIdxOfImage(item, size);
        if (idx >= 0)
            FImages.erase(FImages.begin() + idx);
    }
}

void TMiniImages::Populate(const TFBSeason*) {}

void TMiniImages::LoadAll(const std::vector<const TZLVItem*>& items)
{
    for (const TZLVItem* item : items)
        for (int size : MiniImageSizes)
            if (GetIdxOfImage(item, size) < 0) {
                QPixmap p = LoadImage(item, size);
                if (!p.isNull())
                    AddBitmap(std::move(p), item, size);
            }
}

namespace {

bool FolderExists(const std::string& folder)
{
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec);
}

} // namespace

void TTeamMiniImages::Populate(const TFBSeason* season)
{
    FreeAndClearImages();
    // The cache is cleared first, so a missing season, level list or "Opt" folder leaves it empty
    // rather than stale.
    if (!season || !season->LC || !FolderExists(GetTeamImageDir(season->DatafileType) + "Opt"))
        return;
    TLevelsList levels(false);
    for (int i = 0; i < season->LC->LevelsCount(); ++i)
        if (TLevel* level = season->LC->GetLevel(i); level->PopulateMiniImages())
            levels.AddUnique(level);
    TTeamList teams(false);
    season->GetTeamsAtTheseLevels(&levels, teams);
    std::vector<const TZLVItem*> items(teams.begin(), teams.end());
    LoadAll(items);
}

void TTVMiniImages::Populate(const TFBSeason* season)
{
    FreeAndClearImages();
    if (!season || !FolderExists(GetTVDir() + "Opt"))
        return;
    std::vector<const TZLVItem*> items(season->TVList.begin(), season->TVList.end());
    LoadAll(items);
}

// ---- TOptImages ----

TOptImages::TOptImages(std::vector<TOptFolder> folders, QObject* parent)
    : QThread(parent), FFolders(std::move(folders))
{
}

TOptImages::~TOptImages()
{
    StopAndWait();
}

void TOptImages::Start()
{
    // FRunning is set before the thread starts, so Running() is true as soon as Start returns,
    // even before run() begins.
    FRunning = true;
    FOptCount = 0;
    start(QThread::LowestPriority);
}

void TOptImages::StopAndWait()
{
    // run() sees the interruption request before its next GIF file; wait() then blocks until run()
    // returns.
    requestInterruption();
    wait();
    FRunning = false;
}

bool TOptImages::MakeBitmap(const std::string& gifFile, const std::string& bmpFile, int size)
{
    QImage img;
    if (!TGuiUtilities::LoadPicture(img, gifFile) || img.isNull())
        return false;
    img = img.convertToFormat(QImage::Format_RGB888);
    // The GIF is padded to a square first, so resampling to size x size keeps its proportions.
    TGuiUtilities::SquareBitmap(img);
    const QImage out =
        TGuiUtilities::ResampleLanczos3(img, size, size).convertToFormat(QImage::Format_RGB888);
    if (out.isNull())
        return false;
    // The BMP is encoded into memory, so the file is written in one call with the finished bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "BMP"))
        return false;
    // A temporary file beside the target, renamed into place.
    return kpl::WriteFileAtomic(bmpFile, std::string(bytes.constData(), bytes.size()), false);
}

void TOptImages::run()
{
    FRunning = true;
    FOptCount = 0;
    for (const TOptFolder& folder : FFolders) {
        std::error_code ec;
        std::filesystem::create_directories(folder.Folder + "Opt", ec);
        for (const std::string& gif : GifFilesOf(folder.Folder)) {
            // FileStarting is emitted before the interruption check, so a stop still reports the
            // file it ended at; a stopped run returns without queueing ImagesOptimized.
            emit FileStarting(gif);
            if (isInterruptionRequested()) {
                FRunning = false;
                return;
            }
            bool made = false;
            for (int size : folder.Sizes) {
                if (size <= 0)
                    continue;
                const std::string bmp = OptFileName(gif, size);
                // A size whose bitmap is up to date is skipped; a failed write ends the remaining
                // sizes of that GIF.
                if (!OptBitmapNeeded(gif, bmp))
                    continue;
                if (!MakeBitmap(gif, bmp, size))
                    break; // an unreadable GIF is skipped
                made = true;
            }
            // FOptCount counts GIF files, not bitmaps: a team GIF that gets both its 75 and its
            // 100 bitmap adds 1.
            if (made)
                ++FOptCount;
        }
    }
    const int count = FOptCount;
    // The hand-over runs on the owner's thread, queued: the worker does not wait for it.
    QMetaObject::invokeMethod(
        this, [this, count]() { emit ImagesOptimized(count); }, Qt::QueuedConnection);
    FRunning = false;
}

void OptImagesFinished(QWidget* owner, int optCount)
{
    // A run that wrote nothing leaves the caches alone and shows no notice.
    if (optCount <= 0)
        return;
    // Emptying the caches makes later draws load each logo again, and those loads then pick up the
    // new "Opt" bitmaps.
    if (TeamMiniImages)
        TeamMiniImages->FreeAndClearImages();
    if (TVMiniImages)
        TVMiniImages->FreeAndClearImages();
    if (auto* dlg = kpl::TTimedMessageDlg::Initialize(
            owner, OptimizedNoticeCaption, OptimizedNotice(optCount), OptimizedNoticeMs, true))
        dlg->show();
}

} // namespace zlv
