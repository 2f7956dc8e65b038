// The picture cache: a picture is decoded once, painted as the file shows it (or as its twin
// drawn for the desktop's scale shows it), and given back by Trim only when nothing else holds
// it.
#include "framework/gtk/picture_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "display_support.h"

namespace fw::gtk::test {
namespace {

// The pixel at (x, y) of an image surface, as cairo stores it (premultiplied 0xAARRGGBB).
std::uint32_t SurfacePixel(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

TEST(PictureCacheTest, PaintsTheFileOnceDecodedAndKeepsItUntilTrimmed) {
  PictureCache cache;
  // Opaque red on the left, half-transparent white on the right.
  const Bitmap picture = Bitmap::FromFile(
      WritePng("cache.png", 2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0x80FFFFFFu; }));
  cairo_surface_t* surface = cache.Surface(picture);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_ARGB32);
  EXPECT_EQ(SurfacePixel(surface, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(SurfacePixel(surface, 1, 0), 0x80808080u);  // premultiplied
  EXPECT_EQ(cache.Surface(picture), surface) << "a second paint decodes the file again";
  EXPECT_EQ(cairo_surface_get_reference_count(surface), 1u);

  // Held by a painter, the surface survives a trim; the file is not read again.
  cairo_surface_reference(surface);
  cache.Trim();
  EXPECT_EQ(cache.Surface(picture), surface);
  cairo_surface_destroy(surface);

  // Held by nothing else, it is given back: the next paint reads the file as it is now.
  WritePng("cache.png", 3, 2, [](int, int) { return 0xFF0000FFu; });
  cache.Trim();
  cairo_surface_t* again = cache.Surface(picture);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(again), 3);
  EXPECT_EQ(SurfacePixel(again, 2, 1), 0xFF0000FFu);
}

TEST(PictureCacheTest, PaintsAnOpaqueFileWithoutAlpha) {
  PictureCache cache;
  const Bitmap picture = Bitmap::FromFile(WritePng(
      "opaque.png", 2, 1, [](int x, int) { return x == 0 ? 0xFF102030u : 0xFFFFFFFFu; }, false));
  cairo_surface_t* surface = cache.Surface(picture);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_RGB24);
  // The top byte of an opaque pixel is unused.
  EXPECT_EQ(SurfacePixel(surface, 0, 0) & 0xFFFFFFu, 0x102030u);
  EXPECT_EQ(SurfacePixel(surface, 1, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST(PictureCacheTest, AnUnreadableFileGivesNothingAndIsTriedAgain) {
  PictureCache cache;
  // The file goes away after the control took its size.
  const std::string path = WritePng("later.png", 1, 1, [](int, int) { return 0xFF00FF00u; });
  const Bitmap later = Bitmap::FromFile(path);
  std::filesystem::remove(path);
  EXPECT_EQ(cache.Surface(later), nullptr);
  EXPECT_EQ(cache.Get(later), nullptr);
  EXPECT_EQ(cache.Surface(Bitmap()), nullptr);

  // A file cut short after its header: the size is known, the pixels are not.
  const std::string cut =
      WritePng("cut.png", 64, 64, [](int x, int y) { return 0xFF000000u | (x * y); });
  const Bitmap cut_picture = Bitmap::FromFile(cut);
  ASSERT_EQ(cut_picture.Width(), 64);
  std::filesystem::resize_file(cut, 60);
  EXPECT_EQ(cache.Surface(cut_picture), nullptr);
  EXPECT_EQ(cache.Get(cut_picture), nullptr);

  WritePng("later.png", 1, 1, [](int, int) { return 0xFF00FF00u; });
  cairo_surface_t* surface = cache.Surface(later);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(SurfacePixel(surface, 0, 0), 0xFF00FF00u);
  // The same file asked for as an icon is made from the painted picture, and kept beside it.
  GdkPixbuf* pixbuf = cache.Get(later);
  ASSERT_NE(pixbuf, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), 1);
  EXPECT_EQ(gdk_pixbuf_get_pixels(pixbuf)[1], 0xFF) << "green";
  EXPECT_EQ(cache.Get(later), pixbuf);
  EXPECT_EQ(cache.Surface(later), surface);
}

// On a target of device scale 2 the picture's twin drawn for it (name@2x.png) is painted, at
// the picture's own size; without a twin, or at scale 1, the picture itself.
TEST(PictureCacheTest, PaintsTheTwinDrawnForTheDeviceScale) {
  const std::string path = WritePng("scaled.png", 2, 1, [](int, int) { return 0xFFFF0000u; });
  const std::string twin = WritePng("scaled@2x.png", 4, 2, [](int, int) { return 0xFF0000FFu; });
  ASSERT_EQ(TwinForScaleTwo(path), twin);
  const std::string alone = WritePng("alone.png", 2, 1, [](int, int) { return 0xFF00FF00u; });
  PictureCache cache;
  const Bitmap picture = Bitmap::FromFile(path);

  struct Case {
    const char* what;
    const Bitmap& bitmap;
    int scale;
    int pixel_width;
    double device_scale;
    std::uint32_t pixel;
  };
  const Bitmap single = Bitmap::FromFile(alone);
  for (const Case& c : {Case{"scale 1", picture, 1, 2, 1, 0xFFFF0000u},
                        Case{"scale 2, twin", picture, 2, 4, 2, 0xFF0000FFu},
                        Case{"scale 3, twin", picture, 3, 4, 2, 0xFF0000FFu},
                        Case{"scale 2, no twin", single, 2, 2, 1, 0xFF00FF00u}}) {
    SCOPED_TRACE(c.what);
    cairo_surface_t* surface = cache.Surface(c.bitmap, c.scale);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(surface), c.pixel_width);
    double x_scale = 0;
    double y_scale = 0;
    cairo_surface_get_device_scale(surface, &x_scale, &y_scale);
    EXPECT_EQ(x_scale, c.device_scale);
    EXPECT_EQ(y_scale, c.device_scale);
    EXPECT_EQ(SurfacePixel(surface, 0, 0), c.pixel);
  }
  // An icon is the picture itself, whatever twin it has.
  GdkPixbuf* icon = cache.Get(picture);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(icon), 2);

  // A twin that cannot be read leaves the picture itself, scaled by whoever paints it.
  const std::string broken = WritePng("broken.png", 2, 1, [](int, int) { return 0xFF123456u; });
  WritePng("broken@2x.png", 4, 2, [](int, int) { return 0xFF000000u; });
  std::filesystem::resize_file(TwinForScaleTwo(broken), 60);
  cairo_surface_t* fallback = cache.Surface(Bitmap::FromFile(broken), 2);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(fallback), 2);

  // Read ahead for scale 2, the twin is what is read (changed on disk once read, it still
  // paints as it was).
  PictureCache ahead;
  ahead.Prefetch({path}, 2);
  ASSERT_NE(ahead.Surface(single), nullptr);  // waits for the thread
  WritePng("scaled@2x.png", 4, 2, [](int, int) { return 0xFF00FFFFu; });
  cairo_surface_t* prefetched = ahead.Surface(picture, 2);
  ASSERT_NE(prefetched, nullptr);
  EXPECT_EQ(SurfacePixel(prefetched, 0, 0), 0xFF0000FFu);
}

// Read ahead on a thread of its own: the first paint of any picture waits for that thread and
// keeps what it read, so the prefetched picture is the file as it was then; a file it could not
// read is read again at its first paint.
TEST(PictureCacheTest, PaintsWhatWasReadAheadAndReadsAgainWhatCouldNotBe) {
  const std::string ahead = WritePng("ahead.png", 2, 2, [](int, int) { return 0xFF0000FFu; });
  const std::string missing = WritePng("absent.png", 1, 1, [](int, int) { return 0xFF000000u; });
  std::filesystem::remove(missing);
  const std::string other = WritePng("other.png", 1, 1, [](int, int) { return 0xFFFFFFFFu; });
  PictureCache cache;
  cache.Prefetch({ahead, missing});
  ASSERT_NE(cache.Surface(Bitmap::FromFile(other)), nullptr);  // waits for the thread

  // Changed on disk after it was read ahead: the cache paints what it read.
  const Bitmap ahead_picture = Bitmap::FromFile(ahead);
  WritePng("ahead.png", 2, 2, [](int, int) { return 0xFFFF0000u; });
  cairo_surface_t* surface = cache.Surface(ahead_picture);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(SurfacePixel(surface, 1, 1), 0xFF0000FFu);

  // Missing when read ahead, there by its first paint.
  WritePng("absent.png", 1, 1, [](int, int) { return 0xFF00FF00u; });
  cairo_surface_t* late = cache.Surface(Bitmap::FromFile(missing));
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(SurfacePixel(late, 0, 0), 0xFF00FF00u);

  // A cache that goes before anything is painted waits for its thread first (a thread left
  // running would end the program here).
  auto gone = std::make_unique<PictureCache>();
  gone->Prefetch({ahead, missing, other});
  gone.reset();
  EXPECT_EQ(cache.Surface(ahead_picture), surface);
}

}  // namespace
}  // namespace fw::gtk::test
