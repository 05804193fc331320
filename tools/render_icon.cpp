// render_icon SVGFILE OUTFOLDER NAME SIZE...: renders the icon at each size as
// OUTFOLDER/SIZExSIZE/apps/NAME.png (the folders of the hicolor icon theme).

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

// Renders one SVG file to a square PNG for each size argument, saving each under
// OUTFOLDER/SIZExSIZExSIZE-style folders as described above. Sizes are handled in order, and the
// first bad size (status 2) or failed read or write (status 1) stops the run, leaving earlier
// sizes already written.
int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fputs("usage: render_icon SVGFILE OUTFOLDER NAME SIZE...\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so "abc" fails the range check below.
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "render_icon: bad size %s\n", argv[i]);
            return 2;
        }
        // A new reader is made for each size so the scaled size applies to a fresh read.
        QImageReader reader(svg, "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "render_icon: cannot read %s: %s\n", argv[1],
                         qPrintable(reader.errorString()));
            return 1;
        }
        // Both %2 markers take the size, so out "icons" and size 48 give "icons/48x48/apps".
        const QString folder = QString("%1/%2x%2/apps").arg(out).arg(size);
        const QString file = folder + "/" + name + ".png";
        if (!QDir().mkpath(folder) || !image.save(file, "png")) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
