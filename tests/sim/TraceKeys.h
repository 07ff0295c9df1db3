// Reads a trace back: one JSON object a line, each with every key in its
// place (QJsonObject forgets the order, so the text is checked for it).
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <vector>

namespace korvex::test {

struct TTrace {
  std::vector<QJsonObject> Ticks;
  std::vector<QByteArray> Lines;
};

// Parses a whole trace, failing the test at the first line that is not a
// JSON object with every key in order.
TTrace ReadTrace(const QByteArray& text);

}  // namespace korvex::test
