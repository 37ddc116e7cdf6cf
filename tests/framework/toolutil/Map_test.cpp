/*
 * Checks a keyed map: it counts distinct keys, and object keys are held weakly, so an entry
 * vanishes when its key's last owner lets go.
 */
#include "framework/toolutil/Map.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(Map, CountsItsKeys) {
    Map<int, std::string> map;
    EXPECT_EQ(map.length(), 0);
    map.put(1, "a");
    // A second put on a key replaces its value, so the length stays 1.
    map.put(1, "b");
    EXPECT_EQ(map.length(), 1);
    EXPECT_EQ(map.getValue(1), "b");
    EXPECT_EQ(map.getValue(2), std::nullopt);

    map.put(3, "c");
    map.remove(7);
    EXPECT_EQ(map.length(), 2);
    EXPECT_EQ(map.getKeys(), (std::vector<int>{1, 3}));
    map.remove(1);
    EXPECT_FALSE(map.contains(1));
    EXPECT_EQ(map.length(), 1);
    map.clear();
    EXPECT_EQ(map.length(), 0);
    EXPECT_FALSE(map.contains(3));
}

// Has no members, so two instances differ in nothing but their address.
struct Rail {};

TEST(Map, HoldsObjectKeysWithoutKeepingThemAlive) {
    Map<std::shared_ptr<Rail>, int> map;
    auto kept = std::make_shared<Rail>();
    auto dropped = std::make_shared<Rail>();
    std::weak_ptr<Rail> watch = dropped;
    map.put(kept, 1);
    map.put(dropped, 2);
    EXPECT_EQ(map.getValue(dropped), 2);
    EXPECT_EQ(map.length(), 2);

    dropped.reset();
    EXPECT_TRUE(watch.expired());
    // No remove was called; the length counts living keys, so 2 falls to 1.
    EXPECT_EQ(map.length(), 1);
    EXPECT_EQ(map.getKeys(), (std::vector<std::shared_ptr<Rail>>{kept}));

    // Keys compare by identity, never by content.
    auto lookalike = std::make_shared<Rail>();
    EXPECT_FALSE(map.contains(lookalike));
    EXPECT_EQ(map.getValue(kept), 1);
}

}  // namespace
}  // namespace framework
