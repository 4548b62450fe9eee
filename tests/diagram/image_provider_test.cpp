/*
 * Loads images through a provider that asks a host callback for their bytes, and checks what comes
 * back with no callback, with one, and after it is taken away. HostImages plays the host: it keeps
 * the bytes and logs the ids. Its state is static and outlives a test, so a test that uses it sets
 * it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagram/boxes/text_based_item_body.h"
#include "diagram/drawer/image_resource_provider.h"
#include "diagram/style_constants.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/button.h"
#include "platform/libdg/dg_image.h"

namespace {

using namespace YX::DiagramDG;

// The host's side: its images and the ids it was asked for.
struct HostImages {
    static std::vector<uint8_t> png;
    static std::vector<std::string> asked;
    // The id is logged before it is judged, so refused ids show up too. The pointer returned goes
    // into png and is good until png is changed.
    static const void* load(const char* id, size_t* size) {
        asked.emplace_back(id);
        if (std::string(id) != YXDGStyleConstants::SubqueryEditButtonImageId) {
            *size = 0;
            return nullptr;
        }
        *size = png.size();
        return png.data();
    }
};
std::vector<uint8_t> HostImages::png;
std::vector<std::string> HostImages::asked;

TEST(ImageProvider, WithoutALoaderThereAreNoBytes) {
    YXDGImageResourceProvider_WIN provider;
    // Starts at a value other than 0, to show that load() writes the size even when it has no
    // bytes.
    size_t size = 77;
    EXPECT_EQ(provider.load(YXDGStyleConstants::SubqueryEditButtonImageId, &size), nullptr);
    EXPECT_EQ(size, 0u);
    std::unique_ptr<DGImage> image(DGImageHelper().loadImage(&provider, YXDGStyleConstants::SubqueryEditButtonImageId));
    ASSERT_NE(image, nullptr) << "an empty image, not none";
    EXPECT_TRUE(image->isEmpty());
    EXPECT_EQ(image->getSize(), (DGSize{0, 0}));
}

TEST(ImageProvider, TheLoadersBytesArePassedOnAsTheHostHoldsThem) {
    HostImages::png = Tests::editButtonPng();
    HostImages::asked.clear();
    YXDGImageResourceProvider_WIN provider;
    provider.imageLoader = &HostImages::load;
    size_t size = 0;
    EXPECT_EQ(provider.load("ResID_BtnSubqueryEdit", &size), HostImages::png.data()) << "not copied";
    EXPECT_EQ(size, HostImages::png.size());
    std::unique_ptr<DGImage> image(DGImageHelper().loadImage(&provider, "ResID_BtnSubqueryEdit"));
    EXPECT_EQ(image->getSize(), (DGSize{16, 16}));
    std::unique_ptr<DGImage> missing(DGImageHelper().loadImage(&provider, "ResID_Other"));
    EXPECT_TRUE(missing->isEmpty());
    // The same id appears twice: each load goes back to the host, and nothing is remembered
    // between them.
    EXPECT_EQ(HostImages::asked,
              (std::vector<std::string>{"ResID_BtnSubqueryEdit", "ResID_BtnSubqueryEdit", "ResID_Other"}));

    provider.imageLoader = nullptr; // the host takes its loader away
    size = 5;
    EXPECT_EQ(provider.load("ResID_BtnSubqueryEdit", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

// A subquery box whose edit button image was asked for before the host set
// its loader: the button has an empty image, and the box lays out, paints
// and takes clicks.
TEST(ImageProvider, ASubqueryBoxMadeBeforeTheLoaderShowsNoImage) {
    YXDGImageResourceProvider_WIN provider;
    Tests::CanvasScene scene;
    auto* body = new YXDGTextBasedItemBody;
    body->enterSubqueryMode();
    body->setEditButtonImage(std::unique_ptr<DGImage>(
        DGImageHelper().loadImage(&provider, YXDGStyleConstants::SubqueryEditButtonImageId)));
    // The empty image is 0 x 0, so the button gets no area; the layout then puts it at 400 - 10 =
    // 390 and keeps y at 6.
    const DGSize s = body->editButton->image->getSize();
    body->editButton->setRect({0, 6, s.width, s.height});
    body->setAlias("sq");
    body->setText("SELECT 1");
    YXDGItem* item = scene.addBox(body, {20, 20});
    body->setFieldNames({"x"});
    scene.layout();
    EXPECT_EQ(body->editButton->getRect(), (DGRect{400 - 10, 6, 0, 0}));
    int clicks = 0;
    body->editButton->clickFunction = [&](YXDGButton*) { ++clicks; };
    EXPECT_FALSE(scene.driver.paintAll().empty());
    // The button's corner (390, 6) in the item's coordinates, which start 9 further left and 4
    // higher than the body's.
    const DGPoint header = Tests::CanvasScene::canvasPoint(item, {9 + 390, 4 + 6});
    scene.driver.click(header.x, header.y);
    EXPECT_EQ(clicks, 0) << "an empty button takes no click";
}

} // namespace
