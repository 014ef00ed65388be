/*
 * Checks that a Signal calls a listener for as long as the Subscription returned by Subscribe
 * lives, and that a token can end by leaving scope, by a Reset in the middle of a Raise, or after
 * the Signal itself is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Event.h"

namespace lexora {
namespace {

TEST(EventTest, ListenersHearUntilTheirTokenDies) {
    Signal<int> changed;
    std::vector<int> a, b;
    Subscription sa = changed.GetSink().Subscribe([&](int v) { a.push_back(v); });
    {
        Subscription sb = changed.GetSink().Subscribe([&](int v) { b.push_back(v); });
        changed.Raise(1);
    }
    changed.Raise(2);
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
    EXPECT_EQ(b, (std::vector<int>{1}));
    EXPECT_EQ(changed.ListenerCount(), 1u);
}

TEST(EventTest, UnsubscribingDuringACallStopsLaterCallsAndATokenMayOutliveItsEvent) {
    auto event = std::make_unique<Signal<>>();
    int first = 0, second = 0;
    // Declared empty before the first listener so that its lambda can capture it by reference; the
    // real token is assigned once the second listener exists.
    Subscription s2;
    Subscription s1 = event->GetSink().Subscribe([&] {
        ++first;
        s2.Reset();  // the second listener goes away mid-call
    });
    s2 = event->GetSink().Subscribe([&] { ++second; });
    event->Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    event.reset();
    EXPECT_TRUE(s1);
    s1.Reset();  // the event is gone: nothing to unsubscribe from, and no crash
    EXPECT_FALSE(s1);
}

}  // namespace
}  // namespace lexora
