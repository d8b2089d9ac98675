#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class TForm1;

// What a `dump` line shows: the gauges, the window's width, the open boxes (lowest
// first), the pointer, every picture and label, and every timer's flag.
nlohmann::ordered_json DumpState(const TForm1& form, const std::vector<std::string>& boxes);
