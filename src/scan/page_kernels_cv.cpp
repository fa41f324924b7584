// The scan's image work with OpenCV, built as a library of its own and loaded on first need.
#include "scan/page_kernels.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

using wn::Quad;

// Of the paper's own brightness: from PAPER up is paper and turns white; below INK_KEPT is ink and keeps its
// contrast; in between rises steadily from one to the other.
constexpr double PAPER = 0.9;
constexpr double INK_KEPT = 0.7;

// A view of a 32-bit image's pixels (B, G, R, A in memory), no copy.
cv::Mat view(const QImage& image) {
    return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()),
                   size_t(image.bytesPerLine()));
}

QImage rgb32(const QImage& image) {
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
               ? image
               : image.convertToFormat(QImage::Format_RGB32);
}

QImage toImage(const cv::Mat& bgra) {
    QImage out(bgra.cols, bgra.rows, QImage::Format_RGB32);
    cv::Mat target(out.height(), out.width(), CV_8UC4, out.bits(), size_t(out.bytesPerLine()));
    bgra.copyTo(target);
    return out;
}

std::optional<Quad> findCorners(const QImage& image, QSize small) {
    const QImage source = rgb32(image);
    cv::Mat reduced, colour, edges, blurred, binary;
    cv::resize(view(source), reduced, cv::Size(small.width(), small.height()), 0, 0, cv::INTER_AREA);
    cv::cvtColor(reduced, colour, cv::COLOR_BGRA2BGR);
    // Edges of the colour image as it is, softened, then split by Otsu's threshold.
    cv::Canny(colour, edges, 50, 200);
    cv::GaussianBlur(edges, blurred, cv::Size(3, 3), 0);
    cv::threshold(blurred, binary, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(binary, contours, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    const std::vector<cv::Point>* largest = nullptr;
    double largestArea = -1;
    for (const auto& c : contours) {
        const double area = cv::contourArea(c);
        if (area > largestArea) { // the first one found wins a tie
            largestArea = area;
            largest = &c;
        }
    }
    if (!largest) return std::nullopt;
    // Each corner: the contour point farthest from the centre in its quadrant (y grows downwards).
    const cv::Point2f centre = cv::minAreaRect(*largest).center;
    std::array<std::optional<cv::Point>, 4> best; // top-left, top-right, bottom-right, bottom-left
    std::array<double, 4> reach{};
    for (const cv::Point& p : *largest) {
        const bool left = p.x < centre.x, right = p.x > centre.x, above = p.y < centre.y, below = p.y > centre.y;
        int quadrant = -1;
        if (left && above) quadrant = 0;
        else if (right && above) quadrant = 1;
        else if (right && below) quadrant = 2;
        else if (left && below) quadrant = 3;
        if (quadrant < 0) continue;
        const double d = std::hypot(p.x - centre.x, p.y - centre.y);
        if (!best[quadrant] || d > reach[quadrant]) {
            best[quadrant] = p;
            reach[quadrant] = d;
        }
    }
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        if (!best[i]) return std::nullopt;
        quad.corners[i] = QPointF(best[i]->x, best[i]->y);
    }
    return quad;
}

QImage warp(const QImage& photo, const Quad& quad, QSize out) {
    const QImage source = rgb32(photo);
    const float w = float(out.width()), h = float(out.height());
    const cv::Point2f from[4] = {{float(quad.topLeft().x()), float(quad.topLeft().y())},
                                 {float(quad.topRight().x()), float(quad.topRight().y())},
                                 {float(quad.bottomLeft().x()), float(quad.bottomLeft().y())},
                                 {float(quad.bottomRight().x()), float(quad.bottomRight().y())}};
    // Onto the outer edges of the output's corner pixels, so every edge row's centre lies half a pixel inside
    // the quad on all four sides alike.
    const cv::Point2f to[4] = {{-0.5f, -0.5f}, {w - 0.5f, -0.5f}, {-0.5f, h - 0.5f}, {w - 0.5f, h - 0.5f}};
    cv::Mat page;
    cv::warpPerspective(view(source), page, cv::getPerspectiveTransform(from, to), cv::Size(out.width(), out.height()),
                        cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0, 255));
    return toImage(page);
}

QImage flatten(const QImage& image) {
    const QImage source = rgb32(image);
    cv::Mat page;
    cv::cvtColor(view(source), page, cv::COLOR_BGRA2BGR);
    // The background, estimated on a copy of at most 220 pixels on its long edge: it has no fine detail to
    // lose, and blurring at full size would take seconds.
    const double scale = std::min(1.0, 220.0 / std::max(page.cols, page.rows));
    const cv::Size smallSize(std::max(8, int(std::lround(page.cols * scale))),
                             std::max(8, int(std::lround(page.rows * scale))));
    cv::Mat small, background;
    cv::resize(page, small, smallSize, 0, 0, cv::INTER_AREA);
    const double sigma = std::max(smallSize.width, smallSize.height) / 12.0;
    cv::GaussianBlur(small, small, cv::Size(0, 0), sigma, sigma, cv::BORDER_REPLICATE);
    cv::resize(small, background, page.size(), 0, 0, cv::INTER_LINEAR);
    // Paper comes out near white whether lit or shadowed; ink stays dark and keeps its colour.
    cv::Mat pageF, backgroundF, flat;
    page.convertTo(pageF, CV_32F);
    background.convertTo(backgroundF, CV_32F, 1.0, 1.0);
    cv::divide(pageF, backgroundF, flat, 255.0);
    // Only what is nearly paper is pushed to white; anything darker than INK_KEPT of the paper keeps the
    // contrast it has in the photo, so a table's ruled lines stay as dark as the photo shows them.
    const double slope = (1 - INK_KEPT) / (PAPER - INK_KEPT), knee = 255 * INK_KEPT;
    cv::Mat lifted;
    flat.convertTo(lifted, CV_32F, slope, knee * (1 - slope));
    cv::max(flat, lifted, flat);
    flat.convertTo(page, CV_8U); // saturating: limited to 0–255
    cv::Mat bgra;
    cv::cvtColor(page, bgra, cv::COLOR_BGR2BGRA);
    return toImage(bgra);
}

const wn::PageKernels KERNELS = {findCorners, warp, flatten};

} // namespace

extern "C" Q_DECL_EXPORT const wn::PageKernels* wnPageKernels() {
    return &KERNELS;
}
