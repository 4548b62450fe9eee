// The process-wide settings as the library is loaded: a process that never
// registers host services nor changes a setting. Kept in its own program so
// that no other test changes them first.

#include <gtest/gtest.h>

#include <thread>

#include "model/host_service_hooks.h"
#include "model/localized_texts.h"

using YX::YXHostServiceHooks;

TEST(HostServiceHookDefaults, WorkWithoutAHost)
{
    // Both dispatchers run the task at once, on the calling thread.
    std::thread::id ranOn;
    YXHostServiceHooks::dispatchBackground.load()([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    int mainRuns = 0;
    YXHostServiceHooks::dispatchMain.load()([&] { ++mainRuns; });
    EXPECT_EQ(mainRuns, 1);
    YXHostServiceHooks::dispatchMain.load()(YX::YXTask()); // an empty task is fine

    EXPECT_EQ(YXHostServiceHooks::quoteIdentifier.load()("Order Lines", 1, 80000), "Order Lines");
    EXPECT_FALSE(YXHostServiceHooks::isDarkAppearance.load()());
    YXHostServiceHooks::showMessage.load()("dropped");

    EXPECT_EQ(YXHostServiceHooks::services.showMessage.load(), nullptr);
    EXPECT_EQ(YXHostServiceHooks::services.dispatchMain.load(), nullptr);
}

TEST(LocalizedTextDefaults, EnglishFromLoad)
{
    using YX::YXLocalizedTexts;
    using K = YXLocalizedTexts::Key;
    EXPECT_EQ(YXLocalizedTexts::text(K::MsgYXUnsupportSyntax), "Yorvex does not support this syntax");
    EXPECT_EQ(YXLocalizedTexts::text(K::MsgYXUnsupportMultiStatement), "Yorvex does not support multi-statement");
    EXPECT_EQ(YXLocalizedTexts::text(K::MsgYXUnsupportStatementType), "Yorvex only supports select-statement");
    EXPECT_EQ(YXLocalizedTexts::text(K::Subquery), "Subquery");
    EXPECT_EQ(YXLocalizedTexts::text(K::Expression), "Expression");
    EXPECT_EQ(YXLocalizedTexts::text(K::MainQuery), "Main Query");
    EXPECT_EQ(YX::YXDoubleClickInterval::get(), 0);
}
