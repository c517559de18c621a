/*
 * Turns chart data into image files through PLplot, or throws when the build has none. DrawCharts
 * goes chart by chart and device by device, and DrawOne draws each file in a PLplot stream of its
 * own, from device choice to closing. MeanBuckets stands apart from the drawing and is compiled in
 * both builds, so long series can be thinned even where nothing can be drawn.
 */
#include "app/report/charts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#ifdef KT_HAVE_PLPLOT
#include <plplot.h>
#endif

namespace kt {

// Bucket b covers the values from b*size/points up to (b+1)*size/points, in whole numbers, so the
// runs are contiguous and differ in length by at most one. Ten values into four points split at 0,
// 2, 5, 7 and 10. A bucket is never empty, since the early return leaves only sizes above points;
// that keeps the division below from dividing by zero.
std::vector<double> MeanBuckets(const std::vector<double>& values, size_t points) {
  if (points == 0 || values.size() <= points) return values;
  std::vector<double> out;
  out.reserve(points);
  for (size_t b = 0; b < points; ++b) {
    const size_t from = b * values.size() / points;
    const size_t to = (b + 1) * values.size() / points;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += values[i];
    out.push_back(sum / static_cast<double>(to - from));
  }
  return out;
}

#ifdef KT_HAVE_PLPLOT

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 700;
// Colour map 0: white page, black frame and text, then one colour per series.
constexpr int kPage = 0;
constexpr int kInk = 1;
constexpr int kGrid = 2;
// The plot's place on the page (the rest is for the labels and the legend), and the room above
// the highest value.
constexpr PLFLT kPlotLeft = 0.09;
constexpr PLFLT kPlotRight = 0.82;
constexpr PLFLT kPlotBottom = 0.11;
constexpr PLFLT kPlotTop = 0.86;
constexpr double kHeadroom = 0.05;
constexpr int kFirstSeriesColour = 3;
// The three tables are read in parallel, one column per colour, and kColours is taken from kRed
// alone, so they must stay equally long.
constexpr PLINT kRed[] = {255, 0, 215, 31, 255, 44, 214, 148, 140, 127};
constexpr PLINT kGreen[] = {255, 0, 215, 119, 127, 160, 39, 103, 86, 127};
constexpr PLINT kBlue[] = {255, 0, 215, 180, 14, 44, 40, 189, 75, 127};
constexpr int kColours = static_cast<int>(std::size(kRed));

bool HasDevice(const char* name) {
  constexpr int kMaxDevices = 128;
  std::vector<const char*> menus(kMaxDevices), devices(kMaxDevices);
  const char** menu = menus.data();
  const char** device = devices.data();
  int n = kMaxDevices;  // in: room; out: devices found
  plgDevs(&menu, &device, &n);
  for (int i = 0; i < n; ++i)
    if (std::string(device[i]) == name) return true;
  return false;
}

// Only widens lo and hi, so the caller's starting values stay inside the range; NaN and infinite
// values are skipped.
void Range(const std::vector<double>& values, double& lo, double& hi) {
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

void DrawOne(const Chart& c, const char* device, const std::string& path) {
  PLINT stream = 0;
  // The device, file name, page size and colours belong to the current stream and must be set
  // before plinit opens it.
  plmkstrm(&stream);
  plsdev(device);
  plsfnam(path.c_str());
  plspage(0, 0, kWidth, kHeight, 0, 0);
  plscmap0(kRed, kGreen, kBlue, kColours);
  plinit();
  plfontld(1);
  plschr(0, 0.9);

  // Starting from 0 keeps zero on both axes, even when all values lie far above it.
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  Range(c.x, xlo, xhi);
  for (const ChartSeries& s : c.series) Range(s.y, ylo, yhi);
  // A flat range would give plwind a window of no size, so it is widened to one unit.
  if (xhi <= xlo) xhi = xlo + 1;
  if (yhi <= ylo) yhi = ylo + 1;
  yhi += (yhi - ylo) * kHeadroom;

  // The plot on the left, the legend in the margin on its right: it never hides a line.
  pladv(0);
  plvpor(kPlotLeft, kPlotRight, kPlotBottom, kPlotTop);
  plwind(xlo, xhi, ylo, yhi);
  plcol0(kGrid);
  plbox("g", 0, 0, "g", 0, 0);
  plcol0(kInk);
  plbox("bcnst", 0, 0, "bcnstv", 0, 0);
  pllab(c.xLabel.c_str(), c.yLabel.c_str(), c.title.c_str());

  std::vector<PLINT> opts, colours, styles;
  std::vector<PLFLT> widths;
  std::vector<const char*> names;
  for (size_t i = 0; i < c.series.size(); ++i) {
    // Ten colours less the three fixed ones leave seven: series 0 to 6 get colours 3 to 9, and
    // series 7 starts again at 3.
    const PLINT colour =
        kFirstSeriesColour + static_cast<PLINT>(i) % (kColours - kFirstSeriesColour);
    plcol0(colour);
    plwidth(2);
    const size_t n = std::min(c.x.size(), c.series[i].y.size());
    plline(static_cast<PLINT>(n), c.x.data(), c.series[i].y.data());
    opts.push_back(PL_LEGEND_LINE);
    colours.push_back(colour);
    styles.push_back(1);
    widths.push_back(2);
    names.push_back(c.series[i].name.c_str());
  }
  plwidth(1);
  PLFLT legendWidth = 0, legendHeight = 0;
  std::vector<PLINT> textColours(names.size(), kInk);
  pllegend(&legendWidth, &legendHeight, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
           PL_POSITION_RIGHT | PL_POSITION_OUTSIDE, 0.02, 0.0, 0.04, kPage, kInk, 1, 0, 0,
           static_cast<PLINT>(names.size()), opts.data(), 1.0, 0.9, 2.0, 0.0, textColours.data(),
           names.data(), nullptr, nullptr, nullptr, nullptr, colours.data(), styles.data(),
           widths.data(), nullptr, nullptr, nullptr, nullptr);
  // Ends this stream only, which finishes its file; the next DrawOne makes a new one.
  plend1();
}

}  // namespace

bool ChartsAvailable() { return true; }

std::vector<std::string> DrawCharts(const std::string& dir, const std::vector<Chart>& charts) {
  std::vector<std::pair<const char*, const char*>> devices = {{"svg", ".svg"}};
  if (HasDevice("pngcairo")) devices.push_back({"pngcairo", ".png"});
  std::vector<std::string> written;
  for (const Chart& c : charts) {
    for (const auto& [device, extension] : devices) {
      const std::string path = (std::filesystem::path(dir) / (c.stem + extension)).string();
      DrawOne(c, device, path);
      written.push_back(path);
    }
  }
  return written;
}

#else

bool ChartsAvailable() { return false; }

std::vector<std::string> DrawCharts(const std::string&, const std::vector<Chart>&) {
  throw std::runtime_error("this build has no PLplot (libplplot-dev): no charts drawn");
}

#endif

}  // namespace kt
