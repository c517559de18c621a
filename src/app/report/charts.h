#pragma once
// Line charts of the balance report, drawn by PLplot (its built-in SVG device and, when the cairo
// driver is installed, PNG). A build without PLplot draws none and says so.
#include <string>
#include <vector>

namespace kt {

struct ChartSeries {
  std::string name;  // the legend's text
  std::vector<double> y;
};

struct Chart {
  std::string stem;  // file name without extension
  std::string title;
  std::string xLabel;
  std::string yLabel;
  std::vector<double> x;
  std::vector<ChartSeries> series;  // each as long as x
};

// Whether this build can draw.
bool ChartsAvailable();

// Draws each chart into `dir` as STEM.svg and STEM.png (the PNG only where the cairo driver is
// there); returns the paths written. Throws std::runtime_error when this build cannot draw.
std::vector<std::string> DrawCharts(const std::string& dir, const std::vector<Chart>& charts);

// At most `points` points of a series: the mean of each run of consecutive values, so that a
// century of days still draws as a readable line.
std::vector<double> MeanBuckets(const std::vector<double>& values, size_t points);

}  // namespace kt
