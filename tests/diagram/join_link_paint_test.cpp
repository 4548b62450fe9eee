// What a join link and its adaptors record when they paint: the line with its
// gap, the badge of each join kind at two angles, the selection, the
// creation highlight frame by frame and the end marks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "diagram/links/field_join_link_adaptor.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/links/join_link_adaptor.h"
#include "diagram/style_constants.h"
#include "diagram/support/link_scene.h"
#include "diagram/widgets/animation_timer.h"
#include "model/code_tables.h"
#include "model/host_service_hooks.h"

namespace {

using namespace YX::DiagramDG;
using Tests::paintAlone;
using YX::YXHostServiceHooks;

bool dark = false;
bool darkSetting() { return dark; }

// The host's appearance for one test.
struct Appearance {
    // The hook in force is saved before it is replaced. Declare an Appearance ahead of the scene:
    // locals are destroyed in reverse order, so the scene is gone before the old hook returns.
    explicit Appearance(bool isDark) : saved(YXHostServiceHooks::isDarkAppearance.load()) {
        dark = isDark;
        YXHostServiceHooks::isDarkAppearance.store(&darkSetting);
    }
    // Runs on an early return from an ASSERT too, so the setting does not reach the next test.
    ~Appearance() {
        YXHostServiceHooks::isDarkAppearance.store(saved);
        dark = false;
    }
    YXHostServiceHooks::IsDarkFn saved;
};

// Boxes at (20, 100) and (400, 100) and a link between them: in link
// coordinates the middle segment runs from (288, 400) to (512, 400), the
// stubs end at (296, 400) and (504, 400), the badge sits at (400, 400).
// turned() moves the right box down so that the line between the stubs runs at 45
// degrees, from (296, 296) to (504, 504).
struct LinkScene : Tests::CanvasScene {
    YXDGItem* left;
    YXDGItem* right;
    YXDGJoinLink* link;

    // fieldLink joins two field rows instead of the boxes. Links between rows belong to
    // joinLinkMode 2; in mode 1 they are neither selected nor drawn, so the mode is set before the
    // link is made.
    explicit LinkScene(int32_t joinType = YX::JoinTypeInner, bool fieldLink = false) : CanvasScene(1000, 700) {
        left = addTableBox("a", "", {"id"}, {20, 100});
        right = addTableBox("b", "", {"a_id"}, {400, 100});
        if (fieldLink) canvas.joinLinkMode = 2;
        link = fieldLink ? Tests::addLink(*this, left->getFieldJoinLinkAdaptor("id"),
                                          right->getFieldJoinLinkAdaptor("a_id"), joinType)
                         : Tests::addLink(*this, left->itemJoinLinkAdaptor, right->itemJoinLinkAdaptor, joinType);
    }
    void turned() {
        // The stub ends are 504 - 296 = 208 apart, so moving the box down by 208 makes the line as
        // steep as it is wide. The badge stays at (400, 400) and the stubs end 104 above and below
        // it.
        right->setRect({400, 100 + 208, 168, 178});
        layout();
    }
};

// The log of the link picture in the link's paint.
std::string linkPicture(YXDGJoinLink* link) {
    // Paints the link by itself and takes the recording nested in its drawPicture operation; what
    // the link draws around that picture is left out.
    const DGRecording log = paintAlone(link);
    const auto pictures = dgFindRecorded(log, "drawPicture");
    // EXPECT, since an ASSERT cannot be used in a function that returns a value. Without a picture
    // the caller gets an empty text and fails on its comparison instead of crashing.
    EXPECT_EQ(pictures.size(), 1u);
    return pictures.empty() ? "" : dgFormatRecording(pictures[0]->first);
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains from is not
    // replaced again. from must not be empty: it would be found at each step and the loop would
    // never end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The gap is 21 to each side of the badge at 400: the line stops at 379 and starts again at 421.
// The stubs are 8 long, 288 to 296 and 504 to 512. The text ends before endPainter, as the badge
// follows in the same picture.
const std::string HorizontalLine = "painter\n"
                                   "save\n"
                                   "setColor 99 99 99 1\n"
                                   "setLineJoin 2\n"
                                   "setLineStyle 1\n"
                                   "setLineWidth 2\n"
                                   "addLine 288 400 296 400\n"
                                   "lineTo 379 400\n"
                                   "addLine 421 400 504 400\n"
                                   "lineTo 512 400\n"
                                   "stroke\n"
                                   "restore\n";
// c -+ (cos 45 x 21, sin 45 x 21) along the line.
const std::string TurnedLine = "painter\n"
                               "save\n"
                               "setColor 99 99 99 1\n"
                               "setLineJoin 2\n"
                               "setLineStyle 1\n"
                               "setLineWidth 2\n"
                               "addLine 288 296 296 296\n"
                               "lineTo 385.151 385.151\n"
                               "addLine 414.849 414.849 504 504\n"
                               "lineTo 512 504\n"
                               "stroke\n"
                               "restore\n";
// The erase pass of the kinds that erase nothing: the turn to the badge is still recorded, with
// nothing drawn in it. Its rotate line changes with the angle like the one in BadgeStart.
const std::string NoErase = "save\n"
                            "save\n"
                            "translate 400 400\n"
                            "rotate 0\n"
                            "restore\n"
                            "restore\n";
// Moves the origin to the badge's centre, so the arcs and lines that follow count from there. The
// two saves stay open until the two restores of BadgeEnd.
const std::string BadgeStart = "save\n"
                               "setLineWidth 2\n"
                               "save\n"
                               "translate 400 400\n"
                               "rotate 0\n";
const std::string BadgeEnd = "restore\n"
                             "restore\n"
                             "endPainter\n";
// Circles of radius 12.5 at -8.5 and 8.5 reach from -21 to 21, the width of the gap in the line.
// They are filled white first, and the join's own shape goes on top.
const std::string BgCircles = "setColor 255 255 255 1\n"
                              "addArc -8.5 0 12.5 0 360\n"
                              "addArc 8.5 0 12.5 0 360\n"
                              "fill\n";
// A 2 wide stroke at radius 11.5 covers 10.5 to 12.5, so it ends where the filled circles end.
const std::string Outline = "setColor 54 170 232 1\n"
                            "addArc -8.5 0 11.5 0 360\n"
                            "addArc 8.5 0 11.5 0 360\n"
                            "setLineWidth 2\n"
                            "stroke\n";
// Each circle is a picture of its own and the two are combined in one 42 x 25 area. Inside it the
// origin is the corner, so translate 21 12.5 brings the circles back to the middle. The left one
// ends at -8.5 + 12.5 = 4 and the right one starts at -4, which makes the overlap 8 wide.
const std::string Lens = "drawComposedActions -21 -12 42 25 3\n"
                         "  first:\n"
                         "    painter\n"
                         "    translate 21 12.5\n"
                         "    setColor 54 170 232 1\n"
                         "    addArc -8.5 0 12.5 0 360\n"
                         "    fill\n"
                         "    endPainter\n"
                         "  second:\n"
                         "    painter\n"
                         "    translate 21 12.5\n"
                         "    setColor 54 170 232 1\n"
                         "    addArc 8.5 0 12.5 0 360\n"
                         "    fill\n"
                         "    endPainter\n";
// Drawn before the badge in a turn of its own: both circles, in the canvas's colour, are composed
// first and then drawn as one picture. The deeper indent is the nesting of the recordings.
const std::string FullOuterErase = "save\n"
                                   "save\n"
                                   "translate 400 400\n"
                                   "rotate 0\n"
                                   "drawPictureInRect -21 -12 42 25 1\n"
                                   "  first:\n"
                                   "    painter\n"
                                   "    drawComposedActions 0 0 42 25 1\n"
                                   "      first:\n"
                                   "        painter\n"
                                   "        translate 21 12.5\n"
                                   "        setColor 255 255 255 1\n"
                                   "        addArc -8.5 0 12.5 0 360\n"
                                   "        fill\n"
                                   "        endPainter\n"
                                   "      second:\n"
                                   "        painter\n"
                                   "        translate 21 12.5\n"
                                   "        setColor 255 255 255 1\n"
                                   "        addArc 8.5 0 12.5 0 360\n"
                                   "        fill\n"
                                   "        endPainter\n"
                                   "    endPainter\n"
                                   "restore\n"
                                   "restore\n";

TEST(JoinLinkPaint, TheLineOfALinkBetweenBoxesLeavesAGapForItsBadge) {
    LinkScene s;
    EXPECT_EQ(linkPicture(s.link).substr(0, HorizontalLine.size()), HorizontalLine);
    s.turned();
    EXPECT_EQ(linkPicture(s.link).substr(0, TurnedLine.size()), TurnedLine);
}

TEST(JoinLinkPaint, TheLineOfALinkBetweenRowsIsThinAndWhole) {
    LinkScene s(YX::JoinTypeInner, true);
    // The ends depend on where the rows lie, so the numbers come from the link's geometry; the
    // order along the line is p0, a, badgeCenter, b, p1. Both rows are the first field of boxes at
    // equal height, so p0.y serves for all points.
    const YXDGJoinLink::Geometry g = s.link->getGeometry();
    const std::string x0 = std::to_string(g.p0.x), a = std::to_string(g.a.x), c = std::to_string(g.badgeCenter.x),
                      b = std::to_string(g.b.x), x1 = std::to_string(g.p1.x), y = std::to_string(g.p0.y);
    EXPECT_EQ(linkPicture(s.link), "painter\n"
                                   "save\n"
                                   "setColor 99 99 99 1\n"
                                   "setLineJoin 2\n"
                                   "setLineStyle 1\n"
                                   "setLineWidth 1\n"
                                   "addLine " + x0 + " " + y + " " + a + " " + y + "\n"
                                   "lineTo " + c + " " + y + "\n"
                                   "addLine " + c + " " + y + " " + b + " " + y + "\n"
                                   "lineTo " + x1 + " " + y + "\n"
                                   "stroke\n"
                                   "restore\n"
                                   "endPainter\n")
        << "no badge and no gap";
}

// The badge of every join kind, in badge coordinates: the same at 0 and at
// 45 degrees but for the turn.
TEST(JoinLinkPaint, TheBadgeOfEachJoinKindAtBothAngles) {
    // Keyed by join type. 99 must draw exactly like the inner join. The left and right joins
    // differ only in which circle is filled, at -8.5 or at 8.5, between the white ground and the
    // outline. The cross and custom badges use neither that ground nor that outline.
    const std::map<int32_t, std::string> badges{
        {YX::JoinTypeInner, NoErase + BadgeStart + BgCircles + Lens + Outline + BadgeEnd},
        {99, NoErase + BadgeStart + BgCircles + Lens + Outline + BadgeEnd},
        {YX::JoinTypeLeft, NoErase + BadgeStart + BgCircles +
                               "setColor 54 170 232 1\naddArc -8.5 0 12.5 0 360\nfill\n" + Outline + BadgeEnd},
        {YX::JoinTypeRight, NoErase + BadgeStart + BgCircles +
                                "setColor 54 170 232 1\naddArc 8.5 0 12.5 0 360\nfill\n" + Outline + BadgeEnd},
        {YX::JoinTypeCross, NoErase + BadgeStart +
                                "save\n"
                                "setColor 54 170 232 1\n"
                                "addArc -11 0 10 0 360\n"
                                "addArc 11 0 10 0 360\n"
                                "fill\n"
                                "setLineWidth 1\n"
                                "setColor 34 114 188 1\n"
                                "setLineJoin 1\n"
                                "addLine -9.5 -3.5 10.5 -3.5\n"
                                "addLine -9.5 -3.5 10.5 4.5\n"
                                "addLine -9.5 4.5 10.5 -3.5\n"
                                "addLine -9.5 4.5 10.5 4.5\n"
                                "stroke\n"
                                "restore\n" +
                                BadgeEnd},
        {YX::JoinTypeFullOuter, FullOuterErase + BadgeStart +
                                    "drawComposedActions -21 -12 42 25 2\n"
                                    "  first:\n"
                                    "    painter\n"
                                    "    translate 21 12.5\n"
                                    "    setColor 54 170 232 1\n"
                                    "    addArc -8.5 0 12.5 0 360\n"
                                    "    addArc 8.5 0 12.5 0 360\n"
                                    "    fill\n"
                                    "    endPainter\n"
                                    "  second:\n"
                                    "    painter\n"
                                    "    translate 21 12.5\n"
                                    "    setLineWidth 2\n"
                                    "    setColor 0 0 0 1\n"
                                    "    addArc -8.5 0 13.5 0 360\n"
                                    "    stroke\n"
                                    "    addArc 8.5 0 13.5 0 360\n"
                                    "    stroke\n"
                                    "    endPainter\n" +
                                    BadgeEnd},
        {YX::JoinTypeCustom, NoErase + BadgeStart +
                                 "setColor 54 170 232 1\n"
                                 "addArc -8.5 0 12.5 0 360\n"
                                 "addArc 8.5 0 12.5 0 360\n"
                                 "fill\n"
                                 "setColor 34 114 188 1\n"
                                 "drawText -16.5 19.1 33 13.2 11 0 1 0 0 \"USING|Sans Serif\"\n"
                                 "save\n"
                                 "rotate 45\n"
                                 "setColor 255 255 255 1\n"
                                 "addRectangle -3 -12.5 6 20\n"
                                 "fill\n"
                                 "moveTo -3 7.5\n"
                                 "lineTo 3 7.5\n"
                                 "lineTo 0 12.5\n"
                                 "closePath\n"
                                 "fill\n"
                                 "setLineWidth 1.5\n"
                                 "setColor 34 114 188 1\n"
                                 "moveTo -3 -12.5\n"
                                 "lineTo 3 -12.5\n"
                                 "lineTo 3 7.5\n"
                                 "lineTo 0 12.5\n"
                                 "lineTo -3 7.5\n"
                                 "closePath\n"
                                 "stroke\n"
                                 "addLine -3 6.5 3 6.5\n"
                                 "addLine -3 -8.5 3 -8.5\n"
                                 "stroke\n"
                                 "restore\n" +
                                 BadgeEnd},
    };
    for (const auto& [kind, badge] : badges) {
        // A new scene for each kind, as turned() moves the box and would change the next kind's
        // line.
        LinkScene s(kind);
        // Set for all kinds, though only the custom badge writes it. Its 5 letters measure 33, so
        // the centred text starts at -16.5.
        s.link->joinText = "USING";
        EXPECT_EQ(linkPicture(s.link), HorizontalLine + badge) << "join type " << kind;
        s.turned();
        const std::string angle = std::to_string(YXDGJoinLink::lineAngleDegrees({0, 0}, {10, 10}));
        ASSERT_EQ(s.link->getGeometry().angleDegrees, YXDGJoinLink::lineAngleDegrees({0, 0}, {10, 10}));
        // Only the turns of the badge change, in the erase pass and in the badge itself. The line
        // break in the search text ends the number, and the custom badge's own rotate 45 is no
        // match and stays.
        EXPECT_EQ(linkPicture(s.link), TurnedLine + replaced(badge, "rotate 0\n", "rotate 45\n")) << "join type " << kind;
    }
}

TEST(JoinLinkPaint, ASelectedLinkIsHighlightedUnderItsLineAndBadge) {
    LinkScene s;
    s.canvas.selectObject(s.link, false);
    const DGRecording log = paintAlone(s.link);
    std::string text = dgFormatRecording(log);
    // What comes before the picture is painted first and so lies under it. The selection's band
    // runs on from 296 to 504 without the gap.
    text = text.substr(0, text.find("drawPicture"));
    EXPECT_EQ(text, "painter\n"
                    "save\n"
                    "save\n"
                    "setLineJoin 1\n"
                    "setLineStyle 1\n"
                    "setColor 61 174 233 0.4\n"
                    "setLineWidth 6\n"
                    "addLine 288 400 296 400\n"
                    "lineTo 504 400\n"
                    "lineTo 512 400\n"
                    "stroke\n"
                    "restore\n"
                    "restore\n"
                    "save\n"
                    "save\n"
                    "setLineJoin 0\n"
                    "setLineWidth 6\n"
                    "setColor 61 174 233 0.4\n"
                    "save\n"
                    "translate 400 400\n"
                    "rotate 0\n"
                    "addArc -8.5 0 12.5 0 360\n"
                    "addArc 8.5 0 12.5 0 360\n"
                    "stroke\n"
                    "restore\n"
                    "restore\n"
                    "restore\n");
    // Between rows: the segment alone.
    LinkScene rows(YX::JoinTypeInner, true);
    rows.canvas.selectObject(rows.link, false);
    const DGRecording rowLog = paintAlone(rows.link);
    // A selected link between boxes saves five times before its picture, twice for the segment and
    // three times for the badge. Three saves in all leave no room for the badge's highlight.
    EXPECT_EQ(dgFindRecorded(rowLog, "save").size(), 3u) << dgFormatRecording(rowLog);
    ASSERT_EQ(dgFindRecorded(rowLog, "drawPicture").size(), 1u);
    // In the other link mode it is neither selected nor drawn.
    rows.canvas.joinLinkMode = 1;
    // The link was not deselected; the mode alone makes getSelected() answer false and the paint
    // come out empty.
    EXPECT_FALSE(rows.link->getSelected());
    EXPECT_TRUE(paintAlone(rows.link).empty());
}

TEST(JoinLinkPaint, AFullOuterJoinErasesItsCirclesInTheCanvasColour) {
    Appearance appearance(true);
    LinkScene s(YX::JoinTypeFullOuter);
    std::string picture = linkPicture(s.link);
    EXPECT_NE(picture.find(replaced(FullOuterErase, "setColor 255 255 255 1", "setColor 40 40 40 1")),
              std::string::npos)
        << picture;
    // Selected, the selection tints what the erase covers.
    s.canvas.selectObject(s.link, false);
    picture = linkPicture(s.link);
    // The erase would wipe out the selection's band below it, so a picture in the same colour, 61
    // 174 233 at 0.4, is composed with the erased area.
    EXPECT_NE(picture.find("drawComposedPictures -21 -12 42 25 3\n"), std::string::npos);
    EXPECT_NE(picture.find("  second:\n"
                           "    painter\n"
                           "    setColor 61 174 233 0.4\n"
                           "    addRect 0 0 42 25\n"
                           "    fill\n"),
              std::string::npos)
        << picture;
}

TEST(JoinLinkPaint, ACustomJoinsTextIsWhiteOnTheDarkAppearance) {
    Appearance appearance(true);
    LinkScene s(YX::JoinTypeCustom);
    s.link->joinText = "NATURAL JOIN";
    const std::string picture = linkPicture(s.link);
    const size_t text = picture.find("drawText");
    ASSERT_NE(text, std::string::npos);
    // The expected operation and its line break are 23 characters, so this is what comes right
    // before the text. The ASSERT above is needed: without a match, substr would throw.
    EXPECT_EQ(picture.substr(text - 23, 23), "setColor 255 255 255 1\n");
    EXPECT_NE(picture.find("\"NATURAL JOIN|Sans Serif\""), std::string::npos);
}

// Boxes in a tree that is no framework diagram: the line, no badge.
TEST(JoinLinkPaint, OffADiagramTheLinkDrawsItsLineButNoBadge) {
    YXDGObject root;
    root.setRect({0, 0, 1000, 700});
    // Builds by hand the boxes that addTableBox would put on a canvas, at LinkScene's places and
    // size, so that HorizontalLine holds here too.
    auto box = [&](DGPoint at) {
        auto* body = new YXDGDatabaseItemBody;
        auto* item = new YXDGItem;
        item->body = body;
        item->addChild(body);
        item->setRect({at.x, at.y, 168, 178});
        root.addChild(item);
        return item;
    };
    YXDGItem* a = box({20, 100});
    YXDGItem* b = box({400, 100});
    auto* link = new YXDGJoinLink;
    root.addChild(link);
    link->setDirectAdaptorPair(a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor);
    // A layout may ask for another one. The loop stops when the tree has settled, and after 8
    // rounds at the latest, so the test cannot hang.
    for (int i = 0; i < 8 && root.needsLayout(); ++i) root.layout();
    EXPECT_EQ(linkPicture(link), HorizontalLine + NoErase + "save\nrestore\nendPainter\n");
}

// The creation highlight on virtual time, one 33 ms tick after another.
TEST(JoinLinkPaint, TheCreationHighlightFrameByFrame) {
    LinkScene s;
    YXDGAnimationTimer* timer = s.canvas.getAnimationTimer();
    timer->playAnimation(&s.link->creationAnimation);
    struct Ring {
        double alpha;
        double width;
    };
    // The rings of the back layer and the alpha of the front (-1: none).
    auto frame = [&](std::vector<Ring>& rings, double& front) {
        rings.clear();
        front = -1;
        const DGRecording log = paintAlone(s.link);
        for (const DGRecordedOperation* op : dgFindRecorded(log, "drawComposedPictures")) {
            // The left edge tells the two layers apart: the back one is 10 larger on each side,
            // which makes it 800 + 2 * 10 = 820 wide and high.
            if (op->args[0] == -10) {
                EXPECT_EQ(op->args, (std::vector<double>{-10, -10, 820, 820, 3}));
                // A ring may set its width more than once, so equal widths in a row count as one
                // ring. This works because rings at the same moment differ in width.
                for (const DGRecordedOperation* w : dgFindRecorded(op->first, "setLineWidth"))
                    if (rings.empty() || rings.back().width != w->args[0]) rings.push_back({0, w->args[0]});
                std::vector<const DGRecordedOperation*> colours = dgFindRecorded(op->first, "setColor");
                // Each ring sets two colours, so ring i starts at colour 2 * i; the fourth
                // argument is the alpha.
                for (size_t i = 0; i < rings.size(); ++i) rings[i].alpha = colours.at(2 * i)->args[3];
                EXPECT_EQ(dgFindRecorded(op->second, "setColor").at(0)->args,
                          (std::vector<double>{77, 208, 225, 1}));
            } else {
                EXPECT_EQ(op->args, (std::vector<double>{0, 0, 800, 800, 3}));
                front = dgFindRecorded(op->second, "setColor").at(0)->args[3];
            }
        }
    };
    std::vector<Ring> rings;
    double front;
    frame(rings, front);
    ASSERT_EQ(rings.size(), 1u) << "at 0 only the first ring";
    // With t = 0 the formulas below give (1 * 0.7 + 0.3) * 0.3 = 0.3 for the alpha, 2 * 0 * 10 + 2
    // = 2 for the width and (1 * 0.5 + 0.5) * 0.8 = 0.8 for the front. The other rings have not
    // started, their progress being below 0.
    EXPECT_DOUBLE_EQ(rings[0].alpha, 0.3);
    EXPECT_DOUBLE_EQ(rings[0].width, 2);
    EXPECT_DOUBLE_EQ(front, 0.8);

    s.driver.advanceMs(30 * 33);
    const double t = s.link->creationAnimation.elapsed / 2.5;
    ASSERT_NEAR(t, 0.396, 1e-9);
    frame(rings, front);
    ASSERT_EQ(rings.size(), 3u);
    // A ring lasts 1 - 3 * 0.2 = 0.4 of the whole, and the rings start 0, 0.2 and 0.6 ring lengths
    // in. Here a = 0.99, so they stand at 0.99, 0.79 and 0.39. The last one ends at 1.6 * 0.4 =
    // 0.64.
    const double a = t / (1 - 3 * 0.2);
    const double us[] = {a, a - 0.2, a - 0.6};
    for (int i = 0; i < 3; ++i) {
        // Full strength up to 0.6 of a ring's life, then down to 0 at its end: 0.39 gives 1, 0.79
        // gives 0.525 and 0.99 gives 0.025.
        const double fade = us[i] < 0.6 ? 1 : 1 - (us[i] - 0.6) / 0.4;
        EXPECT_NEAR(rings[size_t(i)].alpha, ((1 - t) * 0.7 + 0.3) * fade * 0.3, 1e-12) << i;
        EXPECT_NEAR(rings[size_t(i)].width, 2 * us[i] * 10 + 2, 1e-12) << i;
    }
    // Half a cosine wave from 0.8 at t = 0 to 0 at t = 0.6; here about 0.207. The digits of pi
    // matter: the full value would shift the result by about 1e-8, far beyond the 1e-12 allowed.
    EXPECT_NEAR(front, (std::cos(t / 0.6 * 3.1415926) * 0.5 + 0.5) * 0.8, 1e-12);

    s.driver.advanceMs(15 * 33); // t = 0.594
    frame(rings, front);
    EXPECT_GT(front, 0) << "the front is there up to 60 %";
    s.driver.advanceMs(33); // t = 0.6072
    frame(rings, front);
    EXPECT_EQ(front, -1) << "and gone after 1.5 s";
    // 0.6072 / 0.4 = 1.518: the first two rings would be at 1.518 and 1.318, past their end at 1,
    // and the third is at 0.918.
    EXPECT_EQ(rings.size(), 1u) << "the first two rings are through";
    s.driver.advanceMs(4 * 33); // t = 0.66
    frame(rings, front);
    EXPECT_TRUE(rings.empty()) << "the rings end at 0.64";
    // The animation runs on to 2.5 s although its last ring ended at 1.6 s; another second takes
    // it past that.
    EXPECT_TRUE(s.link->creationAnimation.running);
    s.driver.advanceMs(1000);
    EXPECT_FALSE(s.link->creationAnimation.running);
    EXPECT_TRUE(dgFindRecorded(paintAlone(s.link), "drawComposedPictures").empty());
}

// The end marks of an adaptor, painted alone.
std::string marksOf(YXDGJoinLinkAdaptor* adaptor) { return dgFormatRecording(paintAlone(adaptor)); }

// Stroked before the mark and 6 wide, so it shows around it. The mark's path is recorded once for
// this stroke and again for MarkInk.
const std::string SelectionRing = "setLineJoin 0\n"
                                  "setColor 61 174 233 0.4\n"
                                  "setLineWidth 6\n"
                                  "stroke\n";
const std::string MarkInk = "setColor 99 99 99 1\n"
                            "fill\n"
                            "setLineJoin 1\n"
                            "setLineStyle 1\n"
                            "setColor 99 99 99 1\n"
                            "setLineWidth 2\n"
                            "stroke\n";

TEST(JoinLinkPaint, BoxesShowADotWhereTheirLinksArrive) {
    LinkScene s;
    // The left box's strip is 156 wide: its link arrives on the right.
    EXPECT_EQ(marksOf(s.left->itemJoinLinkAdaptor), "painter\nsave\naddArc 153 3 3 0 360\n" + MarkInk +
                                                        "restore\nendPainter\n");
    // The dot's centre is 3, its radius, from the edge: x = 3 on the left, 156 - 3 = 153 on the
    // right.
    EXPECT_EQ(marksOf(s.right->itemJoinLinkAdaptor), "painter\nsave\naddArc 3 3 3 -180 360\n" + MarkInk +
                                                         "restore\nendPainter\n");
    // A second link on the right box's left side, the selected one: one
    // dot, ringed.
    YXDGItem* third = s.addTableBox("c", "", {"id"}, {20, 400});
    YXDGJoinLink* other = Tests::addLink(s, third->itemJoinLinkAdaptor, s.right->itemJoinLinkAdaptor, 2);
    // The case needs both links on the same side; otherwise a single dot would prove nothing.
    ASSERT_TRUE(s.right->itemJoinLinkAdaptor->getAttachedLinks().at(other).left);
    s.canvas.selectObject(other, false);
    EXPECT_EQ(marksOf(s.right->itemJoinLinkAdaptor), "painter\nsave\naddArc 3 3 3 -180 360\n" + SelectionRing +
                                                         "addArc 3 3 3 -180 360\n" + MarkInk +
                                                         "restore\nendPainter\n");
    // An adaptor without links draws nothing of its own.
    YXDGItem* alone = s.addTableBox("d", "", {"id"}, {700, 400});
    EXPECT_EQ(marksOf(alone->itemJoinLinkAdaptor), "");
}

TEST(JoinLinkPaint, FieldRowsShowAnArrowIntoTheBoxWhereTheirLinksArrive) {
    LinkScene s(YX::JoinTypeInner, true);
    s.canvas.selectObject(s.link, false);
    // The tip at 147 points into the box. It mirrors the left arrow about the strip's width of
    // 156: 156 - 9 = 147 and 156 - 3 = 153.
    const std::string right = "moveTo 153 0\nlineTo 156 0\nlineTo 156 6\nlineTo 153 6\nlineTo 147 3\nclosePath\n";
    EXPECT_EQ(marksOf(s.left->getFieldJoinLinkAdaptor("id")),
              "painter\nsave\n" + right + SelectionRing + right + MarkInk + "restore\nendPainter\n");
    const std::string left = "moveTo 0 0\nlineTo 3 0\nlineTo 9 3\nlineTo 3 6\nlineTo 0 6\nclosePath\n";
    EXPECT_EQ(marksOf(s.right->getFieldJoinLinkAdaptor("a_id")),
              "painter\nsave\n" + left + SelectionRing + left + MarkInk + "restore\nendPainter\n");
}

} // namespace
