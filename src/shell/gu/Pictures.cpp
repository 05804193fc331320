/*
 * Loads pictures into QImage, pads them to squares and resizes them with a separable Lanczos-3
 * filter. LoadThisImage is the path for logos. It prefers the resized bitmap in "Opt/" beside the
 * GIF when OptBitmapUsable accepts it and its size matches. Otherwise it decodes the GIF and
 * squares and resamples it in memory; it never writes that bitmap itself. Every load passes
 * through LoadPicture, which reads the bytes under a size limit before decoding. The QLabel
 * overload also reports the outcome as text in an edit box.
 */
#include "shell/gu/Pictures.h"

#include "kpl/core/kplLib.h"
#include "season/Preferences.h"
#include "shell/gu/OptImagesModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace zlv {

bool TPictures::LoadPicture(QImage& aImage, const std::string& aFileName, std::string* error)
{
    std::string bytes;
    // An empty name fails without setting error; a failed read leaves the reason to
    // ReadFileChecked.
    if (aFileName.empty() ||
        !kpl::ReadFileChecked(aFileName, kpl::MaxPictureFileBytes, bytes, error))
        return false;
    QImage img;
    // Decoding from the bytes already read lets Qt pick the format from the content rather than
    // the extension.
    if (!img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size()))) {
        if (error)
            *error = "\"" + kpl::ElideMiddle(aFileName) + "\" is not a picture";
        return false;
    }
    aImage = std::move(img);
    return true;
}

bool TPictures::LoadGifImage(QImage& aBitmap, const std::string& aFileName)
{
    if (aFileName.empty() || !kpl::FileExists(aFileName))
        return false;
    QImage img;
    if (!LoadPicture(img, aFileName))
        return false;
    // Whatever format was decoded, the result is 32-bit RGB.
    aBitmap = img.convertToFormat(QImage::Format_RGB32);
    return !aBitmap.isNull();
}

namespace {

// The text shown from its start: a long one keeps its beginning ("Could not find: ...") in view.
void ShowFromStart(QLineEdit* aEdit, const QString& text)
{
    aEdit->setText(text);
    aEdit->setCursorPosition(0);
}

} // namespace

bool TPictures::LoadGifImage(QLabel* aImage, const std::string& aFileName, QLineEdit* aEdit) const
{
    // The file name is shown first and is replaced by a message only if the load fails.
    if (aEdit)
        ShowFromStart(aEdit, QString::fromStdString(aFileName));
    QImage img;
    if (LoadGifImage(img, aFileName)) {
        if (aImage) {
            aImage->setPixmap(QPixmap::fromImage(img));
            aImage->show();
        }
        return true;
    }
    if (aImage)
        aImage->hide();
    if (aEdit) {
        // The checks run in this order: no file-name part, then a file that exists but failed to
        // load, then a file that is not there.
        if (kpl::ExtractFileName(aFileName).empty())
            ShowFromStart(aEdit, "No graphic assigned");
        else if (kpl::FileExists(aFileName))
            ShowFromStart(aEdit, QString::fromStdString("Error loading: " + aFileName));
        else
            ShowFromStart(aEdit, QString::fromStdString("Could not find: " + aFileName));
    }
    return false;
}

void TPictures::SquareBitmap(QImage& aBitmap)
{
    if (aBitmap.isNull() || aBitmap.width() == aBitmap.height())
        return;
    const int w = aBitmap.width();
    const int h = aBitmap.height();
    const int side = std::max(w, h);
    QImage square(side, side, QImage::Format_RGB32);
    // The padding takes the colour of the bottom-left pixel. Example: 40x30 becomes 40x40 with
    // offset 5, and the picture is drawn at (0, 5). For 41x30 the offset is also 5, which leaves 5
    // rows above and 6 below.
    square.fill(aBitmap.pixel(0, h - 1));
    const int offset = std::abs(w - h) / 2;
    QPainter p(&square);
    p.drawImage(w < h ? QPoint(offset, 0) : QPoint(0, offset), aBitmap);
    p.end();
    aBitmap = square;
}

namespace {

double Lanczos3(double x)
{
    x = std::fabs(x);
    // At zero the limit value 1 is returned, which avoids dividing by zero; from 3 outward the
    // kernel is zero.
    if (x < 1e-8)
        return 1.0;
    if (x >= 3.0)
        return 0.0;
    const double pix = M_PI * x;
    // This is sinc(x)·sinc(x/3) written out: 3·sin(πx)·sin(πx/3)/(πx)².
    return 3.0 * std::sin(pix) * std::sin(pix / 3.0) / (pix * pix);
}

// One axis of the separable filter: rows of src (RGB doubles) into dst length.
void ResampleLine(const std::vector<double>& src, int srcLen, std::vector<double>& dst, int dstLen,
                  int stride)
{
    const double scale = static_cast<double>(dstLen) / srcLen;
    // When shrinking, the window widens to 3/scale source pixels and the kernel is stretched by
    // the same factor. Example: 100 pixels down to 25 gives scale 0.25 and support 12, so output 0
    // centres at 2.0 and reads source pixels 0 to 14.
    const double support = scale < 1.0 ? 3.0 / scale : 3.0;
    const double fscale = scale < 1.0 ? scale : 1.0;
    for (int i = 0; i < dstLen; ++i) {
        const double center = (i + 0.5) / scale;
        const int left = std::max(0, static_cast<int>(std::floor(center - support)));
        const int right = std::min(srcLen - 1, static_cast<int>(std::ceil(center + support)));
        double sum[3] = {0, 0, 0};
        double wsum = 0;
        for (int j = left; j <= right; ++j) {
            const double w = Lanczos3((j + 0.5 - center) * fscale);
            if (w == 0.0)
                continue;
            for (int k = 0; k < 3; ++k)
                sum[k] += w * src[static_cast<std::size_t>(j * stride + k)];
            wsum += w;
        }
        for (int k = 0; k < 3; ++k)
            dst[static_cast<std::size_t>(i * stride + k)] = wsum != 0.0 ? sum[k] / wsum : 0.0;
    }
}

} // namespace

QImage TPictures::ResampleLanczos3(const QImage& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const int sw = src.width();
    const int sh = src.height();
    // Horizontal pass.
    std::vector<double> tmp(static_cast<std::size_t>(width * sh * 3));
    std::vector<double> line(static_cast<std::size_t>(sw * 3));
    std::vector<double> out(static_cast<std::size_t>(width * 3));
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            const QRgb p = src.pixel(x, y);
            line[static_cast<std::size_t>(x * 3)] = qRed(p);
            line[static_cast<std::size_t>(x * 3 + 1)] = qGreen(p);
            line[static_cast<std::size_t>(x * 3 + 2)] = qBlue(p);
        }
        ResampleLine(line, sw, out, width, 3);
        std::copy(out.begin(), out.end(), tmp.begin() + static_cast<long>(y * width * 3));
    }
    // Vertical pass.
    QImage dst(width, height, QImage::Format_RGB32);
    std::vector<double> col(static_cast<std::size_t>(sh * 3));
    std::vector<double> colOut(static_cast<std::size_t>(height * 3));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < sh; ++y)
            for (int k = 0; k < 3; ++k)
                col[static_cast<std::size_t>(y * 3 + k)] =
                    tmp[static_cast<std::size_t>((y * width + x) * 3 + k)];
        ResampleLine(col, sh, colOut, height, 3);
        for (int y = 0; y < height; ++y) {
            auto c = [&](int k) {
                // Negative lobes can push values below 0 or above 255, so each channel is rounded
                // and clamped.
                return std::clamp(
                    static_cast<int>(std::lround(colOut[static_cast<std::size_t>(y * 3 + k)])), 0,
                    255);
            };
            // qRgb makes every output pixel opaque.
            dst.setPixel(x, y, qRgb(c(0), c(1), c(2)));
        }
    }
    return dst;
}

bool TPictures::LoadThisImage(QImage& aBitmap, int aSize, const std::string& fileName,
                              bool resize) const
{
    try {
        // Any exception in the steps below becomes false through the catch at the end.
        if (!Prefs->UseImages || !kpl::FileExists(fileName))
            return false;
        // The "Opt/" folder is created here even when no bitmap is read from it; the cache file
        // name follows the same pattern as OptFileName.
        const std::string cacheDir = kpl::ExtractFilePath(fileName) + "Opt/";
        std::error_code ec;
        std::filesystem::create_directories(cacheDir, ec);
        const std::string cacheFile =
            cacheDir + kpl::ExtractFileNameNoExt(fileName) + std::to_string(aSize) + ".bmp";
        // A bitmap older than its GIF (the logo was replaced) or of another size is not used.
        if (OptBitmapUsable(fileName, cacheFile)) {
            QImage cached;
            if (LoadPicture(cached, cacheFile) &&
                (!resize || cached.size() == QSize(aSize, aSize))) {
                aBitmap = cached.convertToFormat(QImage::Format_RGB32);
                return true;
            }
        }
        QImage loaded;
        if (!LoadGifImage(loaded, fileName))
            return false;
        // Without resize, the GIF comes back at its own size.
        if (resize) {
            SquareBitmap(loaded);
            aBitmap = ResampleLanczos3(loaded, aSize, aSize);
        } else {
            aBitmap = loaded;
        }
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace zlv
