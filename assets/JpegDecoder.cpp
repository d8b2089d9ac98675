/*
 * Wraps libjpeg decompression so that each libjpeg call runs as a step through JpegStepOrThrow,
 * which turns libjpeg's errors into exceptions. The steps share their state only through a Job of
 * plain pointers. ReadSize runs Create and ReadHeader; Decode runs the same two steps, then Start
 * and ReadRows, writing into a Frame. Stops that libjpeg reports without raising an error are
 * recorded in job.fault, and Run turns them into exceptions. Each public function uses a fresh
 * Decompressor, destroyed on return or on throw.
 */
#include "assets/JpegDecoder.h"

#include <stdexcept>
#include <vector>

#include "jpeg/JpegGuard.h"

namespace {

// What a guarded step works on. Plain pointers only: a step may be left by longjmp.
struct Job {
  jpeg_decompress_struct* info;
  const std::uint8_t* data;
  unsigned long size;
  JSAMPLE* row;       // one row of RGB samples
  TColor* pixels;     // the bitmap, row after row
  const char* fault;  // set when libjpeg stops without an error of its own
};

void Create(void* p) {
  jpeg_create_decompress(static_cast<Job*>(p)->info);
}

void ReadHeader(void* p) {
  auto& job = *static_cast<Job*>(p);
  jpeg_mem_src(job.info, job.data, job.size);
  // With TRUE, a file holding only tables, or a header that cannot be read to the end, is reported
  // through fault.
  if (jpeg_read_header(job.info, TRUE) != JPEG_HEADER_OK) job.fault = "JPEG header incomplete";
}

void Start(void* p) {
  auto& job = *static_cast<Job*>(p);
  jpeg_decompress_struct& d = *job.info;
  // Full size with no scaling and RGB output, matching the three samples per pixel that ReadRows
  // expects.
  d.scale_num = d.scale_denom = 1;
  d.out_color_space = JCS_RGB;
  d.dct_method = JDCT_FLOAT;
  d.do_block_smoothing = TRUE;  // acts on progressive files only
  d.quantize_colors = FALSE;
  if (!jpeg_start_decompress(&d)) job.fault = "JPEG decoder suspended";
}

void ReadRows(void* p) {
  auto& job = *static_cast<Job*>(p);
  jpeg_decompress_struct& d = *job.info;
  JSAMPROW rows[1] = {job.row};
  while (d.output_scanline < d.output_height) {
    // The output row is found before the read, because output_scanline advances when a row is
    // read.
    TColor* out = job.pixels + static_cast<std::size_t>(d.output_scanline) * d.output_width;
    if (jpeg_read_scanlines(&d, rows, 1) != 1) {
      job.fault = "JPEG decoder returned no row";
      return;
    }
    for (JDIMENSION x = 0; x < d.output_width; ++x)
      out[x] = Rgb(job.row[3 * x], job.row[3 * x + 1], job.row[3 * x + 2]);
  }
  if (!jpeg_finish_decompress(&d)) job.fault = "JPEG decoder suspended";
}

// One decompression object from creation to destruction, whichever way we leave.
class Decompressor {
 public:
  explicit Decompressor(std::span<const std::uint8_t> jpeg) {
    InstallJpegErrors(*reinterpret_cast<jpeg_common_struct*>(&info_), err_);
    job_.info = &info_;
    job_.data = jpeg.data();
    job_.size = static_cast<unsigned long>(jpeg.size());
  }
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  JpegSize ReadSize() {
    Open();
    return {static_cast<int>(info_.image_width), static_cast<int>(info_.image_height)};
  }

  Frame Decode() {
    Open();
    Run(Start);
    // The row buffer and the RGB conversion in ReadRows rely on exactly three components.
    if (info_.output_components != 3) throw std::runtime_error("JPEG decoder gave no RGB");
    Frame frame(static_cast<int>(info_.output_width), static_cast<int>(info_.output_height));
    std::vector<JSAMPLE> row(static_cast<std::size_t>(info_.output_width) * 3);
    job_.row = row.data();
    // The Frame is sized from output_width and output_height, which ReadRows fills row after row.
    job_.pixels = frame.Pixels.data();
    Run(ReadRows);
    return frame;
  }

 private:
  void Open() {
    Run(Create);
    Run(ReadHeader);
  }

  // fault is checked after the step, so a step that returns normally can still fail.
  void Run(void (*step)(void*)) {
    JpegStepOrThrow(err_, step, &job_);
    if (job_.fault) throw std::runtime_error(job_.fault);
  }

  jpeg_decompress_struct info_{};
  JpegErrorManager err_{};
  // Value-initialised, so fault starts null and only a failing step sets it.
  Job job_{};
};

}  // namespace

JpegSize ReadJpegSize(std::span<const std::uint8_t> jpeg) {
  return Decompressor(jpeg).ReadSize();
}

Frame DecodeJpeg(std::span<const std::uint8_t> jpeg) {
  return Decompressor(jpeg).Decode();
}
