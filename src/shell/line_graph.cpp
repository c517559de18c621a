/*
 * Turns a history of daily values into a drawn line with dots. ScaleGraph and FillPoints produce
 * points in graph units, and DrawLines maps them onto the plot's current size and clones the
 * templates for them. Drawing leaves the axis labels, note and legend alone, so a caller changing
 * the data also calls ShowScale or SetAxisLabels, and SetLegend.
 */
#include "shell/line_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/format.h"

namespace kt {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// A graph whose values are all the same (and not 0) is drawn from this much below them.
constexpr int64_t kFlatSpan = 10;

// Day 0 lies at 570 and day 29 at 570 - 19 * 29 = 19; days past 30 would fall left of the plot.
float DayX(size_t day) { return graph::kRight - graph::kDayStep * static_cast<float>(day); }
}  // namespace

ScaledGraph ScaleGraph(const std::vector<int64_t>& values, const std::string& unit) {
  int64_t max = -1;
  int64_t min = std::numeric_limits<int64_t>::max();
  for (int64_t v : values) {
    max = std::max(max, v);
    min = std::min(min, v);
  }
  // Without values the loop leaves both limits at their starting marks; 0 and 0 lead to the "no
  // sales" note instead.
  if (values.empty()) min = max = 0;
  // Values of 50 throughout give a scale from 40 to 50, so the line runs along the top.
  if (max != 0 && max == min) min = max - kFlatSpan;
  ScaledGraph g;
  if (max == 0 && min == 0) {
    g.labels = {FormatN0(0) + unit, "", ""};
    g.note = graph::kNoSalesYet;
  } else {
    g.labels = {FormatN0(min) + unit,
                FormatN0((static_cast<double>(min) + static_cast<double>(max)) / 2) + unit,
                FormatN0(max) + unit};
  }
  // Nothing to scale by when every value is 0 (or the values are all below it).
  const bool flat = max == 0 || max == min;
  const float span = static_cast<float>(max - min);
  for (size_t d = 0; d < values.size(); ++d) {
    // Values 100, 200 and 300 land at 0, 155 and 310. The flat case also keeps a span of 0 out of
    // the division.
    const float y = flat ? 0 : static_cast<float>(values[d] - min) * graph::kHeight / span;
    g.points.push_back({DayX(d), y});
  }
  return g;
}

// Fills are neither rescaled nor clamped: 0.5 is always at 155.
std::vector<Vec2> FillPoints(const std::vector<float>& fills) {
  std::vector<Vec2> points;
  for (size_t d = 0; d < fills.size(); ++d) points.push_back({DayX(d), fills[d] * graph::kHeight});
  return points;
}

LineGraph::LineGraph(const LineGraphObjects& objects) : ui_(objects) {
  if (!ui_.anchor || !ui_.lineTemplate || !ui_.pointTemplate || !ui_.legendText ||
      !ui_.legendSwatch)
    throw std::invalid_argument("line graph: incomplete objects");
  for (UiObject* label : ui_.axisLabels)
    if (!label) throw std::invalid_argument("line graph: no axis label");
}

Vec2 LineGraph::ToPlot(Vec2 p) const {
  const Vec2 size = ui_.anchor->rect.sizeDelta;
  return {p.x * size.x / graph::kRight, p.y * size.y / graph::kHeight};
}

void LineGraph::Clear() {
  for (UiObject* o : lines) o->Destroy();
  lines.clear();
}

void LineGraph::DrawLines(const std::vector<Vec2>& pricePoints, Color lineColor) {
  Clear();
  points = pricePoints;
  const float thickness = ui_.lineTemplate->rect.sizeDelta.y;
  // Written as i + 1 because size() - 1 would wrap around on an empty list.
  for (size_t i = 0; i + 1 < pricePoints.size(); ++i) {
    const Vec2 a = ToPlot(pricePoints[i]);
    const Vec2 b = ToPlot(pricePoints[i + 1]);
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    UiObject& line = ui_.lineTemplate->Instantiate(ui_.anchor);
    line.name = "line" + std::to_string(i);
    line.rect.anchorMin = line.rect.anchorMax = {0, 0};
    // Pivoting on the left end keeps the segment's start on `a` while it turns.
    line.rect.pivot = {0, 0.5f};
    line.rect.anchoredPosition = a;
    line.rect.sizeDelta = {std::sqrt(dx * dx + dy * dy), thickness};
    // Days run right to left, so dx is normally negative; atan2 keeps the sign, and a level
    // segment is turned by 180 degrees.
    line.rect.rotation = std::atan2(dy, dx) * kDegreesPerRadian;
    line.GetImage().tint = lineColor;
    line.Show();
    lines.push_back(&line);
  }
  for (size_t i = 0; i < pricePoints.size(); ++i) {
    UiObject& dot = ui_.pointTemplate->Instantiate(ui_.anchor);
    dot.name = "point" + std::to_string(i);
    dot.rect.anchorMin = dot.rect.anchorMax = {0, 0};
    dot.rect.pivot = {0.5f, 0.5f};
    dot.rect.anchoredPosition = ToPlot(pricePoints[i]);
    dot.GetImage().tint = lineColor;
    dot.Show();
    lines.push_back(&dot);
  }
}

void LineGraph::SetAxisLabels(const std::array<std::string, 3>& labels) {
  for (size_t i = 0; i < labels.size(); ++i) ui_.axisLabels[i]->GetText().text = labels[i];
}

void LineGraph::ShowScale(const ScaledGraph& scaled) {
  SetAxisLabels(scaled.labels);
  if (ui_.note) ui_.note->GetText().text = scaled.note;
}

void LineGraph::SetLegend(const std::string& text, Color color) {
  ui_.legendText->GetText().text = text;
  ui_.legendSwatch->GetImage().tint = color;
}

}  // namespace kt
