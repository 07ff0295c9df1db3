/*
 * Turns the text of a trace into parsed objects and raw lines, checking the keys on the way. Each
 * line goes through the JSON parser for its values and through a small scanner for the written
 * order of its keys. The scanned key lists are then compared with the fixed lists below, the
 * outermost object first.
 */
#include "TraceKeys.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <string>

namespace korvex::test {
namespace {

const std::vector<std::string> kTickKeys = {"tick",     "rng",        "screen",    "pointer",      "cursor_count",
                                            "clip",     "capture",    "aim",       "launcher",     "bullets",
                                            "missiles", "explosions", "parachute", "arrow",        "cues",
                                            "played",   "beeps",      "region",    "regions_alive"};
// The order inside each list is part of the check. An inner object may match any of these lists;
// which key it stands under is not compared.
const std::vector<std::vector<std::string>> kInnerKeys = {
    {"slot", "x", "y", "vx", "vy", "outline"},
    {"slot", "x", "y", "heading", "speed", "life", "body", "flame"},
    {"slot", "x", "y", "scale", "outline"},
    {"area", "bbox"}};

// The keys of every object in the line, each object's in written order, the
// objects in the order they open. Empty when the line is not a JSON object.
std::vector<std::vector<std::string>> ObjectKeys(const QByteArray& line) {
  // Worked example: {"a":{"b":1},"c":2} gives {{"a","c"},{"b"}}. The outer object is entry 0, and
  // once the inner one is popped, "c" goes back to it.
  std::vector<std::vector<std::string>> objects;
  std::vector<std::size_t> open;  // the objects enclosing this point, by index; arrays as npos
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '{') {
      open.push_back(objects.size());
      objects.emplace_back();
    } else if (c == '[') {
      open.push_back(std::string::npos);
    } else if (c == '}' || c == ']') {
      if (open.empty()) return {};
      open.pop_back();
    } else if (c == '"') {
      std::string text;
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // Steps over the backslash so that an escaped quote does not end the string.
        if (line[i] == '\\') ++i;
        if (i < line.size()) text += line[i];
      }
      // A string is a key only when the colon follows its closing quote directly, so a space there
      // would hide the key.
      const bool isKey = i + 1 < line.size() && line[i + 1] == ':';
      if (isKey && !open.empty() && open.back() != std::string::npos) objects[open.back()].push_back(text);
    }
  }
  return objects;
}

}  // namespace

TTrace ReadTrace(const QByteArray& text) {
  TTrace trace;
  EXPECT_TRUE(text.endsWith('\n')) << "the trace must end with a whole line";
  for (const QByteArray& line : text.split('\n')) {
    // Splitting after a final newline yields one empty piece, which is no tick.
    if (line.isEmpty()) continue;
    const std::size_t number = trace.Lines.size();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << "line " << number << ": " << error.errorString().toStdString();
    EXPECT_TRUE(doc.isObject()) << "line " << number;
    const std::vector<std::vector<std::string>> keys = ObjectKeys(line);
    EXPECT_FALSE(keys.empty()) << "line " << number;
    if (!keys.empty()) {
      EXPECT_EQ(keys.front(), kTickKeys) << "line " << number;
      for (std::size_t k = 1; k < keys.size(); ++k) {
        EXPECT_NE(std::find(kInnerKeys.begin(), kInnerKeys.end(), keys[k]), kInnerKeys.end())
            << "line " << number << ": an object with unexpected keys";
      }
    }
    // Lines that failed a check are added too, unparsable ones as empty objects, so an index means
    // the same line in both vectors.
    trace.Lines.push_back(line);
    trace.Ticks.push_back(doc.object());
  }
  return trace;
}

}  // namespace korvex::test
