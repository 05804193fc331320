#pragma once
// Pictures: GIF files read through the checked open, squared and resampled (Lanczos-3), and the
// resized logos kept beside their GIF in "Opt/".

#include <QImage>

#include <string>

class QLabel;
class QLineEdit;

namespace zlv {

class TPictures
{
public:
    TPictures() = default;
    TPictures(const TPictures&) = delete;
    TPictures& operator=(const TPictures&) = delete;

    bool LoadGifImage(QLabel* aImage, const std::string& aFileName, QLineEdit* aEdit) const;
    static bool LoadGifImage(QImage& aBitmap, const std::string& aFileName);
    // A picture file read through the checked open (a regular file of at most 16 MB) and
    // decoded; false with the reason in `error` otherwise.
    static bool LoadPicture(QImage& aImage, const std::string& aFileName,
                            std::string* error = nullptr);
    bool LoadThisImage(QImage& aBitmap, int aSize, const std::string& fileName, bool resize) const;
    // Thread-safe: works on its argument only.
    static void SquareBitmap(QImage& aBitmap);
    // Lanczos filter of support 3 into a width x height picture.
    static QImage ResampleLanczos3(const QImage& source, int width, int height);

protected:
    ~TPictures() = default;
};

} // namespace zlv
