// The comment dialog's pictures (pinglun: cover, panel, buttons, avatar place and frame, the replies
// frame's three pieces, the list ground) and the older comment box's symbols: ui_comment, its row
// ui_messageItem and the reply marker ui_sm_head.
#include <cairo.h>

#include <string>
#include <vector>

#include "assetgen/Draw.h"
#include "assetgen/Jpeg.h"
#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"
#include "assetgen/Text.h"

namespace assetgen::skins {

using namespace nodes;

namespace {

constexpr const char* LINE = "#E6D8C2";
// Used by all three pieces of the replies frame, so that their joins do not show.
constexpr const char* FRAME_FILL = "#F4F8FC";
constexpr const char* FRAME_LINE = "#C9DCEB";

// One colour all over.
Image flat(int w, int h, const char* colour, double alpha = 1) {
    Canvas c(w, h);
    setColor(c.cr(), hex(colour), alpha);
    cairo_paint(c.cr());
    return c.toImage();
}

// A rounded plate inside its picture, with an outline.
Image framed(int w, int h, double inset, double radius, const char* fill, const char* outline, double width) {
    // Cairo centres a stroke on its path, so half of the line width falls outside it. The inset
    // must be at least width / 2 or the outline is cut at the picture's edge: 3 for a width of 5
    // leaves half a pixel, 2 for a width of 4 leaves none.
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius);
    setColor(cr, hex(fill));
    // Keeps the path for the stroke below, which then covers the inner edge of the fill.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, hex(outline));
    cairo_stroke(cr);
    return c.toImage();
}

// A rounded plate with a label (or a drawn mark when the label is empty).
Image labelled(int w, int h, const char* fill, const std::string& label, double size) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRect(cr, 1, 1, w - 2, h - 2, h / 3.0);
    setColor(cr, hex(fill));
    cairo_fill(cr);
    if (!label.empty()) {
        // Only adds the glyph outlines to the path; the fill after it gives them their colour.
        textPath(cr, label, size, w / 2.0, h / 2.0);
        setColor(cr, hex(WHITE));
        cairo_fill(cr);
    }
    return c.toImage();
}

Image closeButton() {
    Canvas c(90, 90);
    cairo_t* cr = c.cr();
    // The end angle is slightly more than two pi, so the circle closes without a gap. Radius 43 in
    // a 90 pixel picture leaves a margin of 2.
    cairo_arc(cr, 45, 45, 43, 0, 6.2832);
    setColor(cr, hex(CORAL));
    cairo_fill(cr);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(WHITE));
    // Both strokes of the cross are separate subpaths drawn by one cairo_stroke. They run from 28
    // to 62, centred on 45, and the round caps add 4.5 at each end.
    cairo_move_to(cr, 28, 28), cairo_line_to(cr, 62, 62);
    cairo_move_to(cr, 62, 28), cairo_line_to(cr, 28, 62);
    cairo_stroke(cr);
    return c.toImage();
}

Image smileButton() {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 48, 48, 46, 0, 6.2832);
    setColor(cr, hex(SUNNY));
    cairo_fill(cr);
    setColor(cr, hex(INK));
    // Each eye is filled before the next begins. Cairo joins a new arc to the current point with a
    // line, so one shared path would link the two eyes.
    for (double x : {33.0, 63.0}) {
        cairo_arc(cr, x, 38, 6, 0, 6.2832);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 6);
    // Cairo's angles grow clockwise on screen, since y points down, so 0.5 to 2.64 passes through
    // the bottom of the circle and makes a smile. 2.64 is about pi - 0.5, which keeps both ends at
    // the same height.
    cairo_arc(cr, 48, 50, 24, 0.5, 2.64);
    cairo_stroke(cr);
    return c.toImage();
}

// The avatar's place: a pale head and shoulders.
Image headPlace() {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    roundRect(cr, 0, 0, 100, 100, 18);
    setColor(cr, hex("#E8EEF3"));
    cairo_fill(cr);
    setColor(cr, hex("#C3CFD9"));
    cairo_arc(cr, 50, 40, 20, 0, 6.2832);
    cairo_fill(cr);
    // From pi to two pi is the upper half of the circle. Its centre lies below the picture, so the
    // shoulders peak at y 66, 6 below the head, which ends at 60.
    cairo_arc(cr, 50, 104, 38, 3.1416, 6.2832);
    cairo_fill(cr);
    return c.toImage();
}

// The frame over the avatar: a rounded ring, open in the middle.
Image headFrame() {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    // Inset 2 with a line of 4 puts the outer edge of the ring exactly on the picture's edge.
    roundRect(cr, 2, 2, 96, 96, 18);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex("#FFFFFF"));
    cairo_stroke(cr);
    return c.toImage();
}

// The replies frame: top with a pointer towards the comment, a middle band, the bottom.
Image frameTop() {
    Canvas c(1002, 27);
    cairo_t* cr = c.cr();
    // The pointer's tip is at (52, 0) and its base at y 10, one pixel inside the plate that starts
    // at 9, so no gap shows between them.
    cairo_move_to(cr, 40, 10), cairo_line_to(cr, 52, 0), cairo_line_to(cr, 64, 10);
    cairo_close_path(cr);
    // Only the top corners are rounded; the square lower edge reaches y 27, the picture's end, and
    // meets the middle band.
    roundRect4(cr, 1, 9, 1000, 18, 14, 14, 0, 0);
    setColor(cr, hex(FRAME_FILL));
    cairo_fill(cr);
    setColor(cr, hex(FRAME_LINE));
    // The side lines are filled one-pixel columns at x 0 and 1001, the same columns as in
    // frameMiddle(), so they continue from piece to piece.
    cairo_rectangle(cr, 0, 9, 1, 18), cairo_rectangle(cr, 1001, 9, 1, 18);
    cairo_fill(cr);
    return c.toImage();
}

Image frameMiddle() {
    // All rows are identical, so the band can be repeated or stretched in height without a visible
    // change.
    Canvas c(1002, 7);
    cairo_t* cr = c.cr();
    setColor(cr, hex(FRAME_FILL));
    cairo_paint(cr);
    setColor(cr, hex(FRAME_LINE));
    cairo_rectangle(cr, 0, 0, 1, 7), cairo_rectangle(cr, 1001, 0, 1, 7);
    cairo_fill(cr);
    return c.toImage();
}

Image frameBottom() {
    Canvas c(1002, 27);
    cairo_t* cr = c.cr();
    // Mirror of frameTop(): square above, rounded below. The height of 26 leaves room for the half
    // pixel of outline below the path.
    roundRect4(cr, 1, 0, 1000, 26, 0, 0, 14, 14);
    setColor(cr, hex(FRAME_FILL));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, hex(FRAME_LINE));
    cairo_stroke(cr);
    return c.toImage();
}

// Registers the image id and adds its encoded file in one step, so the path in the table and the
// path of the file cannot differ.
void picture(SkinLibraryText& lib, const std::string& name, const Image& image) {
    lib.images[name] = "pinglun/" + name + ".png";
    lib.files.emplace_back("pinglun/" + name + ".png", encodePng(image));
}

// Refers to a picture by its id in lib.images, not by its file path.
json bitmap(const std::string& image) { return {{"type", "bitmap"}, {"image", image}}; }

// A one-frame clip of one picture, for the box's buttons.
json pictureClip(const std::string& name, const std::string& image, double x, double y) {
    return named(clip({frame({bitmap(image)})}), name, x, y);
}

json field(const std::string& name, double x, double y, double w, double h, double size, const char* color,
           const std::string& value = "") {
    json n = text(name, x, y, w, h, value, size, color);
    n["align"] = "left";
    return n;
}

json commentBox() {
    json input = field("_wb", 40, 770, 720, 70, 36, "#2E4042");
    input["input"] = true;
    input["selectable"] = true;
    input["mouseEnabled"] = true;
    // Has the same box, size and alignment as the input, so the prefix stands where typed text
    // begins. It lacks the input's flags.
    json prefix = field("_wb_di", 40, 770, 720, 70, 36, "#999999", "@");
    // Frame 1 is empty, so nothing is seen until the clip goes to frame 2. At x 416 the 220 wide
    // button is centred in the 1052 wide box.
    json refresh = named(clip({frame({}), frame({shape({rect(0, 0, 220, 90, SKY, 30)}),
                                                 text("", 0, 18, 220, 60, "刷新", 40, WHITE, true)})}),
                         "_refresh", 416, 370);
    // The emoji panel is the last child in the list, so it lies above the rest of the box.
    json panel = named(clip({frame({shape({outlined(rect(0, 0, 720, 420, "#FFF9EC", 24), "#D9C7AE", 4)})})}),
                       "biaoqingku", 160, 320);
    return sprite({
        shape({outlined(rect(0, 0, 1052, 880, PAPER, 40), "#E0C9A6", 4)}, "bg"),
        text("", 0, 28, 1052, 64, "评论", 48, INK, true),
        pictureClip("_X", "btn_x", 950, 12),
        shape({rect(20, 730, 1012, 3, LINE)}),
        shape({outlined(rect(24, 756, 752, 96, WHITE, 20), "#D9C7AE", 3)}),
        input,
        prefix,
        pictureClip("biaoqing", "btn_biaoqing", 800, 756),
        pictureClip("send", "btn_fasong", 910, 754),
        refresh,
        panel,
    });
}

json commentRow() {
    return sprite({
        named(clip({frame({bitmap("head1")})}), "_head", 20, 14),
        field("_name", 142, 10, 480, 42, 30, "#0066FF"),
        field("_data", 700, 12, 220, 40, 26, "#2E4042"),
        pictureClip("_btn", "btn_huifu", 940, 10),
    });
}

// The stem reaches y 14 and the circle starts at 9, so the two overlap and read as one mark.
json replyMarker() { return sprite({shape({circle(15, 20, 11, SKY), rect(12, 0, 6, 14, SKY, 3)})}); }

} // namespace

void comments(SkinLibraryText& lib) {
    // A single flat colour, so a small picture can be scaled to any size.
    picture(lib, "mengceng", flat(64, 64, "#000000", 0.45));
    picture(lib, "beijing", framed(1240, 1120, 3, 40, PAPER, "#E0C9A6", 5));
    picture(lib, "btn_x", closeButton());
    picture(lib, "xian", flat(1062, 3, LINE));
    picture(lib, "kuang", framed(798, 169, 2, 24, WHITE, "#D9C7AE", 4));
    picture(lib, "btn_biaoqing", smileButton());
    picture(lib, "btn_fasong", labelled(120, 96, MINT, "发送", 40));
    picture(lib, "head1", headPlace());
    picture(lib, "head2", headFrame());
    picture(lib, "btn_huifu", labelled(96, 52, SKY, "回复", 28));
    picture(lib, "shang", frameTop());
    picture(lib, "zhong", frameMiddle());
    picture(lib, "xia", frameBottom());
    // Registered by hand because picture() writes PNG. JPEG holds no transparency, which suits
    // this fully painted ground.
    lib.images["di"] = "pinglun/di.jpg";
    lib.files.emplace_back("pinglun/di.jpg", encodeJpeg(flat(1064, 620, PAPER)));

    // These symbols name the images registered above, such as btn_x, btn_huifu and head1; renaming
    // one means changing both places.
    lib.symbol("ui_comment", commentBox());
    lib.symbol("ui_messageItem", commentRow());
    lib.symbol("ui_sm_head", replyMarker());
}

} // namespace assetgen::skins
