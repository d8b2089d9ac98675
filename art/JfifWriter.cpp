#include "art/JfifWriter.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "jpeg/JpegGuard.h"

namespace {

// The two quantisation tables that all pictures share, one for Y and one for Cb and Cr, in
// natural order: step 1 below the diagonal u + v = one_below, 2 below two_below and 3 for
// the finest detail. Every pixel then decodes within a few levels of its drawing.
constexpr std::array<unsigned int, 64> Table(int one_below, int two_below) {
  std::array<unsigned int, 64> t{};
  for (int v = 0; v < 8; ++v)
    for (int u = 0; u < 8; ++u) t[v * 8 + u] = u + v < one_below ? 1 : u + v < two_below ? 2 : 3;
  return t;
}
constexpr auto kLuma = Table(10, 13);
constexpr auto kChroma = Table(8, 12);

struct Job {
  jpeg_compress_struct* info;
  const Drawing* picture;
  JSAMPLE* row;
  unsigned char** buffer;
  unsigned long* size;
  bool short_write;
};

void Create(void* p) {
  jpeg_create_compress(static_cast<Job*>(p)->info);
}

void Setup(void* p) {
  auto& job = *static_cast<Job*>(p);
  jpeg_compress_struct& c = *job.info;
  jpeg_mem_dest(&c, job.buffer, job.size);
  c.image_width = static_cast<JDIMENSION>(job.picture->Width);
  c.image_height = static_cast<JDIMENSION>(job.picture->Height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, JCS_YCbCr);  // component ids 1, 2, 3
  c.write_JFIF_header = TRUE;
  c.JFIF_major_version = 1;
  c.JFIF_minor_version = 2;
  c.density_unit = 1;  // dots per inch
  c.X_density = 72;
  c.Y_density = 72;
  c.write_Adobe_marker = TRUE;
  for (int i = 0; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  jpeg_add_quant_table(&c, 0, kLuma.data(), 100, TRUE);
  jpeg_add_quant_table(&c, 1, kChroma.data(), 100, TRUE);
  c.comp_info[0].quant_tbl_no = 0;
  c.comp_info[1].quant_tbl_no = c.comp_info[2].quant_tbl_no = 1;
  c.restart_interval = static_cast<unsigned int>((job.picture->Width + 7) / 8);
  c.optimize_coding = TRUE;
  c.dct_method = JDCT_ISLOW;  // integer arithmetic: the same bytes on every build machine
}

void Compress(void* p) {
  auto& job = *static_cast<Job*>(p);
  jpeg_compress_struct& c = *job.info;
  const Drawing& d = *job.picture;
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < d.Height; ++y) {
    for (int x = 0; x < d.Width; ++x) {
      const std::uint32_t argb = d.At(x, y);
      job.row[3 * x] = static_cast<JSAMPLE>(argb >> 16 & 0xFF);
      job.row[3 * x + 1] = static_cast<JSAMPLE>(argb >> 8 & 0xFF);
      job.row[3 * x + 2] = static_cast<JSAMPLE>(argb & 0xFF);
    }
    JSAMPROW rows[1] = {job.row};
    if (jpeg_write_scanlines(&c, rows, 1) != 1) {
      job.short_write = true;  // cannot happen with a memory destination, which never suspends
      return;
    }
  }
  jpeg_finish_compress(&c);
}

class Compressor {
 public:
  Compressor() { InstallJpegErrors(*reinterpret_cast<jpeg_common_struct*>(&info_), err_); }
  ~Compressor() {
    jpeg_destroy_compress(&info_);
    std::free(buffer_);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  std::vector<std::uint8_t> Encode(const Drawing& picture) {
    std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.Width) * 3);
    Job job{&info_, &picture, row.data(), &buffer_, &size_, false};
    JpegStepOrThrow(err_, Create, &job);
    JpegStepOrThrow(err_, Setup, &job);
    JpegStepOrThrow(err_, Compress, &job);
    if (job.short_write) throw std::runtime_error("libjpeg took fewer rows than it was given");
    return {buffer_, buffer_ + size_};
  }

 private:
  jpeg_compress_struct info_{};
  JpegErrorManager err_{};
  unsigned char* buffer_ = nullptr;
  unsigned long size_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeJfif(const Drawing& picture) {
  return Compressor().Encode(picture);
}
