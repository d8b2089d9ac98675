#pragma once

#include <nlohmann/json.hpp>
#include <string>

class TForm1;

// What a `dump` line shows: the gauges, the window's width, the open boxes (lowest
// first), the pointer, every picture and label, and every timer's flag.
nlohmann::ordered_json DumpState(const TForm1& form);

// A line of the tool's output as it is printed, without its line end: compact, keys in
// their order, bytes that are no UTF-8 replaced. Whoever shows a dump prints it so.
std::string JsonLine(const nlohmann::ordered_json& value);
