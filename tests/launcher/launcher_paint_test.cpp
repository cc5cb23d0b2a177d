// The dialog's pictures and how the form paints them, written out as pictures to look at.
#include <gtest/gtest.h>

#include <string>

#include "common/png_write.h"
#include "launcher/launcher_form.h"
#include "tests/launcher/support/launcher_fixture.h"

namespace hxd {
namespace {

TEST(LauncherArt, EveryImageHasAPictureCoveringItsItem) {
  test::RecordingServices services;
  TForm1 form(services);
  for (int i = 0; i < form.controlCount(); ++i) {
    const Control& c = form.control(i);
    if (c.kind != ControlKind::Image) continue;
    SCOPED_TRACE(std::string(c.name));
    ASSERT_NE(c.picture, nullptr);
    ASSERT_NE(c.picture->rgba, nullptr);
    if (c.name == "iBig") {
      EXPECT_EQ(c.picture->width, 400);
      EXPECT_EQ(c.picture->height, 300);
    } else {
      EXPECT_EQ(c.picture->width, c.rect.width);
      EXPECT_EQ(c.picture->height, c.rect.height);
    }
  }
  const LauncherPicture* icon = findLauncherPicture("icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_GE(icon->width, 16);
  EXPECT_EQ(findLauncherPicture("lHelp"), nullptr);  // labels are transparent
}

// Pixel of a picture at a point of the client area, if the control shows there.
const uint8_t* pictureAt(const Control& c, int x, int y) {
  return c.picture->rgba + (size_t(y - c.rect.top) * c.picture->width + (x - c.rect.left)) * 4;
}

TEST(LauncherPaint, VisibleHighlightsAreDrawnOverTheBackground) {
  test::TempDir dir;
  test::RecordingServices services;
  TForm1 form(services, dir.path());
  form.FormCreate();
  Canvas canvas(form.clientWidth(), form.clientHeight());
  const std::string artifacts = HXD_ARTIFACT_DIR;

  form.paint(canvas);
  writePng(artifacts + "/launcher_form_default.png", canvas.width(), canvas.height(),
           canvas.data());
  // Where a highlight is opaque, the canvas shows it when lit and the background when not.
  auto check = [&](const Control* c, bool lit) {
    int probes = 0;
    for (int y = c->rect.top; y < c->rect.top + c->rect.height; y += 3)
      for (int x = c->rect.left; x < c->rect.left + c->rect.width; x += 3) {
        const uint8_t* hi = pictureAt(*c, x, y);
        if (hi[3] != 255) continue;
        const uint8_t* expected = lit ? hi : pictureAt(*form.iBig, x, y);
        const uint8_t* got = canvas.pixel(x, y);
        if (expected[3] != 255) continue;
        ASSERT_EQ(got[0], expected[0]) << c->name << " at " << x << "," << y;
        ASSERT_EQ(got[1], expected[1]);
        ASSERT_EQ(got[2], expected[2]);
        ++probes;
      }
    EXPECT_GT(probes, 0) << c->name;
  };
  check(form.iRes800, true);
  check(form.iRes640, false);
  check(form.iHelp, false);

  form.mouseDown(form.lHelp->rect.left + 10, form.lHelp->rect.top + 10, FormMouseButton::Left);
  form.mouseDown(0, 0, FormMouseButton::Left);
  form.l640MouseUp({});
  form.l32bppMouseDown({});
  form.lVideoMouseUp({});
  form.paint(canvas);
  writePng(artifacts + "/launcher_form_changed.png", canvas.width(), canvas.height(),
           canvas.data());
  for (const Control* c : {form.iHelp, form.iRes640, form.i32bpp, form.iWindow}) check(c, true);
  check(form.iRes800, false);
  // The column and row the 400 x 300 background does not reach show the dialog face.
  const uint8_t* edge = canvas.pixel(400, 100);
  EXPECT_EQ(edge[0], 212);
  EXPECT_EQ(edge[3], 255);
}

}  // namespace
}  // namespace hxd
