/*
 * Checks that posted work runs on the thread that calls Drain, and that one Drain also takes the
 * items its own work adds.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/time/MainThreadQueue.h"

using platform::MainThreadQueue;

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsOnTheDrainingThread) {
    MainThreadQueue queue;
    std::thread::id ranOn;
    std::thread poster([&] { queue.Post([&] { ranOn = std::this_thread::get_id(); }); });
    // After the join the item is already queued, so the wait below has work to find.
    poster.join();
    ASSERT_TRUE(queue.WaitForWork(std::chrono::milliseconds(1000)));
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadQueue, ItemsQueuedWhileDrainingRunInTheSameDrainInOrder) {
    MainThreadQueue queue;
    std::vector<int> order;
    // Item 3 is posted while 1 runs, when 2 is already waiting, so it goes behind 2.
    queue.Post([&] { order.push_back(1); queue.Post([&] { order.push_back(3); }); });
    queue.Post([&] { order.push_back(2); });
    EXPECT_EQ(queue.Drain(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.Empty());
}
