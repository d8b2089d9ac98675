#include "replay/LzwEncoder.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kMaxBits = 12;
constexpr int kSlotBits = 13;  // twice the codes, so that probes stay short
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
constexpr std::size_t kBlock = 255;

std::uint32_t Key(int prefix, int symbol) {
  return static_cast<std::uint32_t>(prefix) << 8 | static_cast<std::uint32_t>(symbol);
}

std::size_t Hash(std::uint32_t key) {
  return (key * 2654435761U) >> (32 - kSlotBits);
}

}  // namespace

LzwEncoder::LzwEncoder() : slots_(kSlots) {}

void LzwEncoder::Start(int minCodeSize) {
  if (minCodeSize < 2 || minCodeSize > 8) throw std::invalid_argument("no such LZW code size");
  minCodeSize_ = minCodeSize;
  clear_ = 1 << minCodeSize;
  pixels_.clear();
  alternatives_.clear();
  done_ = 0;
  bytes_.clear();
  bitBuffer_ = 0;
  bitCount_ = 0;
  Clear();
  Put(clear_);
}

void LzwEncoder::Add(std::span<const std::uint8_t> pixels,
                     std::span<const std::int16_t> alternatives) {
  if (!alternatives.empty() && alternatives.size() != pixels.size())
    throw std::invalid_argument("alternatives for other pixels");
  if (!pixels.empty() && *std::max_element(pixels.begin(), pixels.end()) >= clear_)
    throw std::invalid_argument("an index beyond the LZW code size");
  if (!alternatives.empty()) {
    const auto [least, largest] = std::minmax_element(alternatives.begin(), alternatives.end());
    if (*least < kNoAlternative || *largest >= clear_)
      throw std::invalid_argument("an alternative beyond the LZW code size");
  }
  // Kept for every pixel from the first one that has an alternative on.
  if (!alternatives.empty() || !alternatives_.empty()) {
    alternatives_.resize(pixels_.size(), kNoAlternative);
    if (alternatives.empty())
      alternatives_.insert(alternatives_.end(), pixels.size(), kNoAlternative);
    else
      alternatives_.insert(alternatives_.end(), alternatives.begin(), alternatives.end());
  }
  pixels_.insert(pixels_.end(), pixels.begin(), pixels.end());
  Compress(false);
}

std::vector<std::uint8_t> LzwEncoder::Finish() {
  Compress(true);
  Put(clear_ + 1);
  if (bitCount_ > 0) bytes_.push_back(static_cast<std::uint8_t>(bitBuffer_));
  std::vector<std::uint8_t> blocks;
  blocks.reserve(bytes_.size() + bytes_.size() / kBlock + 1);
  for (std::size_t at = 0; at < bytes_.size(); at += kBlock) {
    const std::size_t size = std::min(kBlock, bytes_.size() - at);
    blocks.push_back(static_cast<std::uint8_t>(size));
    blocks.insert(blocks.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  return blocks;
}

// A code covers at most as many pixels as the dictionary has codes: until the end, that
// many stay waiting, so that no code is cut short by a row not added yet.
void LzwEncoder::Compress(bool all) {
  const std::size_t reserve = all ? 0 : kMaxCodes;
  while (done_ < pixels_.size() && pixels_.size() - done_ > reserve) Step();
  if (done_ >= kMaxCodes * 16 || done_ == pixels_.size()) {
    pixels_.erase(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(done_));
    if (!alternatives_.empty())
      alternatives_.erase(alternatives_.begin(),
                          alternatives_.begin() + static_cast<std::ptrdiff_t>(done_));
    done_ = 0;
  }
}

void LzwEncoder::Step() {
  const std::size_t at = done_;
  Match match;
  if (pending_ < 0) {
    match = Longest(at, pixels_[at]);
  } else if (alternatives_.empty() || alternatives_[at] == kNoAlternative) {
    // The entry of the code before: its string and this code's first symbol, which the
    // code may use at once.
    AddEntry(pending_, pixels_[at]);
    match = Longest(at, pixels_[at]);
  } else {
    // This pixel may start with either symbol: the entry for each tried in turn.
    const int first = pixels_[at];
    const int second = alternatives_[at];
    AddEntry(pending_, second);
    const Match withSecond = Longest(at, second);
    RemoveLastEntry();
    AddEntry(pending_, first);
    match = Longest(at, first);
    if (withSecond.length > match.length) {
      RemoveLastEntry();
      AddEntry(pending_, second);
      match = withSecond;
    }
  }
  pending_ = -1;
  Put(match.code);
  done_ += static_cast<std::size_t>(match.length);
  if (done_ == pixels_.size()) return;
  // As giflib does, the dictionary starts again before it gives its last code.
  if (next_ == kMaxCodes - 1) {
    Put(clear_);
    Clear();
  } else {
    pending_ = match.code;
  }
}

// The longest string in the dictionary from `at` on that starts with `first`: each pixel
// after it taken as its own index where the dictionary goes on that way, else as its
// alternative.
LzwEncoder::Match LzwEncoder::Longest(std::size_t at, int first) const {
  Match match{first, 1};
  const bool choices = !alternatives_.empty();
  for (std::size_t next = at + 1; next < pixels_.size(); ++next) {
    int child = Child(match.code, pixels_[next]);
    if (child < 0 && choices && alternatives_[next] != kNoAlternative)
      child = Child(match.code, alternatives_[next]);
    if (child < 0) break;
    match = {child, match.length + 1};
  }
  return match;
}

int LzwEncoder::Child(int code, int symbol) const {
  const std::uint32_t key = Key(code, symbol);
  for (std::size_t slot = Hash(key);; slot = (slot + 1) & (kSlots - 1)) {
    const Slot& s = slots_[slot];
    if (s.generation != generation_) return -1;
    if (s.key == key) return s.code;
  }
}

// Every entry takes the next code, as the decoder counts them, even one whose string the
// dictionary already has (a pixel's alternative can make those); only the first is used.
void LzwEncoder::AddEntry(int prefix, int symbol) {
  undo_ = {bits_, nullptr};
  const int code = next_++;
  if (next_ > (1 << bits_) && bits_ < kMaxBits) ++bits_;
  const std::uint32_t key = Key(prefix, symbol);
  for (std::size_t slot = Hash(key);; slot = (slot + 1) & (kSlots - 1)) {
    Slot& s = slots_[slot];
    if (s.generation == generation_ && s.key == key) return;
    if (s.generation != generation_) {
      s = {generation_, key, static_cast<std::uint16_t>(code)};
      undo_.slot = &s;
      return;
    }
  }
}

// The last entry was the latest to take a slot: no probe passes through its slot yet.
void LzwEncoder::RemoveLastEntry() {
  --next_;
  bits_ = undo_.bits;
  if (undo_.slot) undo_.slot->generation = 0;
}

void LzwEncoder::Clear() {
  ++generation_;
  next_ = clear_ + 2;
  bits_ = minCodeSize_ + 1;
  pending_ = -1;
}

void LzwEncoder::Put(int code) {
  bitBuffer_ |= static_cast<std::uint64_t>(code) << bitCount_;
  bitCount_ += bits_;
  for (; bitCount_ >= 8; bitCount_ -= 8) {
    bytes_.push_back(static_cast<std::uint8_t>(bitBuffer_));
    bitBuffer_ >>= 8;
  }
}
