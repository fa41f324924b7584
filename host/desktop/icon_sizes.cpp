// Renders the program's icon into the sizes a desktop's icon theme looks for: icon_sizes SVG OUTDIR NAME SIZE...
// writes OUTDIR/SIZExSIZE/apps/NAME.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is constructed, which is when Qt picks its platform;
    // "offscreen" lets the tool run on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program itself, so five entries mean SVG, OUTDIR, NAME and at least one size.
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: icon_sizes SVG OUTDIR NAME SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "icon_sizes: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    for (const QString& size : args.mid(4)) {
        const int px = size.toInt();
        QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the icon is drawn over it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        // %2 is filled in twice: size 48 gives OUTDIR/48x48/apps.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(px);
        if (!QDir().mkpath(dir) || !image.save(dir + QLatin1Char('/') + args[3] + QStringLiteral(".png"))) {
            std::fprintf(stderr, "icon_sizes: cannot write into %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
