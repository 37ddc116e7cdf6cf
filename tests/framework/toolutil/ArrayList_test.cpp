/*
 * Describes ArrayList by its results: add takes several arguments, opens lists and vectors passed
 * to it and skips items already present, while push, insert and the constructors let repeats in.
 * Text and numbers are compared by value, shared pointers by identity. Lookups and removals
 * outside the list give back an empty result instead of failing. The text cases run from a table,
 * each applying one operation to a fresh list, and later tests cover cutting, objects, numbers and
 * nested vectors.
 */
#include "framework/toolutil/ArrayList.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace framework {
namespace {

using Texts = ArrayList<std::string>;

struct TextCase {
    const char* name;
    std::vector<std::string> start;
    // Changes the list in place; results returned by the operation are checked in the later tests.
    std::function<void(Texts&)> op;
    std::vector<std::string> expected;
};

TEST(ArrayList, TextRules) {
    // Negative positions are added to the length: in a, b, c an insert at -1 lands at 3 - 1 = 2,
    // before c, and removeByIndex(-1) takes c itself. Writing past the end with set fills the gap
    // with empty texts, but insert merely appends.
    const std::vector<TextCase> cases = {
        {"add twice in one call keeps one", {}, [](Texts& l) { l.add("x", "x"); }, {"x"}},
        {"add of an equal text changes nothing",
         {"Red"},
         [](Texts& l) { l.add(std::string("Red")); },
         {"Red"}},
        {"add flattens a list holding a repeat",
         {"a"},
         [](Texts& l) {
             // The list passed in keeps its own repeat of x, so it is add that tests each item as
             // it goes in.
             l.add(Texts{"x", "x", "a", "y"});
         },
         {"a", "x", "y"}},
        {"add flattens a vector and takes plain items around it",
         {},
         [](Texts& l) {
             l.add("p", std::vector<std::string>{"q", "p"}, "r");
         },
         {"p", "q", "r"}},
        {"add of the list to itself changes nothing", {"a", "b"}, [](Texts& l) { l.add(l); }, {"a", "b"}},
        {"push does not test", {"a"}, [](Texts& l) { l.push("a"); }, {"a", "a"}},
        {"insert at the length appends", {"a", "b"}, [](Texts& l) { l.insert("c", 2); }, {"a", "b", "c"}},
        {"insert beyond the length appends", {"a"}, [](Texts& l) { l.insert("c", 9); }, {"a", "c"}},
        {"insert of a present item duplicates it",
         {"a", "b"},
         [](Texts& l) { l.insert("b", 0); },
         {"b", "a", "b"}},
        {"insert with a negative index counts from the end",
         {"a", "b", "c"},
         [](Texts& l) { l.insert("x", -1); },
         {"a", "b", "x", "c"}},
        {"removeByIndex moves later items down",
         {"a", "b", "c"},
         [](Texts& l) { (void)l.removeByIndex(1); },
         {"a", "c"}},
        {"removeByIndex at the length does nothing",
         {"a", "b"},
         [](Texts& l) { (void)l.removeByIndex(2); },
         {"a", "b"}},
        {"removeByIndex negative counts from the end",
         {"a", "b", "c"},
         [](Texts& l) { (void)l.removeByIndex(-1); },
         {"a", "b"}},
        {"removeByItem takes the first occurrence",
         {"a", "b", "a"},
         [](Texts& l) { (void)l.removeByItem("a"); },
         {"b", "a"}},
        {"writing beyond the length grows the list", {"a"}, [](Texts& l) { l.set(2, "c"); }, {"a", "", "c"}},
        {"clear empties", {"a", "b"}, [](Texts& l) { l.clear(); }, {}},
    };
    for (const auto& c : cases) {
        // Built from a copy of the vector with repeats kept, which the removeByItem case relies
        // on.
        Texts list{std::vector<std::string>(c.start)};
        c.op(list);
        EXPECT_EQ(list.items(), c.expected) << c.name;
    }
}

TEST(ArrayList, LookupsGiveNullOutsideTheList) {
    Texts list{"a", "b", "a"};
    EXPECT_EQ(list.getItem(0), "a");
    // Reading does not count from the end: -1 finds nothing here, although insert and
    // removeByIndex accept it.
    EXPECT_EQ(list.getItem(-1), std::nullopt);
    EXPECT_EQ(list.getItem(3), std::nullopt);
    EXPECT_EQ(list.removeByIndex(3), std::nullopt);
    EXPECT_EQ(list.removeByItem("z"), std::nullopt);
    EXPECT_EQ(list.getNext("a"), "b");
    EXPECT_EQ(list.getNext("b"), "a");
    EXPECT_EQ(list.getNext("z"), std::nullopt);
    // The failed removals above have left the list as it was.
    EXPECT_EQ(list.length(), 3);

    Texts last{"a", "b"};
    EXPECT_EQ(last.getNext("b"), std::nullopt);
    // With a repeat, the first occurrence that has a successor counts.
    Texts repeated{"x", "y", "x"};
    EXPECT_EQ(repeated.getNext("x"), "y");
    EXPECT_EQ(repeated.indexOf("x"), 0);
    EXPECT_EQ(repeated.indexOf("q"), -1);
    EXPECT_EQ(repeated.reverseTo().items(), (std::vector<std::string>{"x", "y", "x"}));
    // The index operator throws outside the list, unlike getItem.
    EXPECT_THROW((void)repeated[3], std::out_of_range);
}

TEST(ArrayList, CutNextAll) {
    Texts list{"a", "b", "c"};
    // Moves the items from the given position to the end into a new list; what stood before that
    // position stays. Cutting from 0 therefore empties the source.
    Texts all = list.cutNextAll(0);
    EXPECT_EQ(all.items(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(list.empty());

    Texts kept{"a", "b"};
    // A position at or past the length cuts nothing and leaves the source untouched.
    EXPECT_TRUE(kept.cutNextAll(2).empty());
    EXPECT_TRUE(kept.cutNextAll(7).empty());
    EXPECT_EQ(kept.length(), 2);

    Texts tail{"a", "b", "c", "d"};
    EXPECT_EQ(tail.cutNextAll(2).items(), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(tail.items(), (std::vector<std::string>{"a", "b"}));

    // The result is built with add: a duplicate pushed in earlier is kept once.
    Texts pushed{"a", "b"};
    pushed.push("b");
    // The source is a, b, b, and cutting from 1 takes both b's, which add folds into one.
    EXPECT_EQ(pushed.cutNextAll(1).items(), (std::vector<std::string>{"b"}));
}

// Has no comparison of its own, so two balls of one colour can be told apart only by their
// pointers.
struct Ball {
    int colour = 0;
};

TEST(ArrayList, ObjectsCompareByIdentity) {
    auto red = std::make_shared<Ball>(Ball{1});
    auto otherRed = std::make_shared<Ball>(Ball{1});
    ArrayList<std::shared_ptr<Ball>> chain;
    // Both balls have colour 1 but are separate objects, so both go in; the second mention of red
    // is skipped.
    chain.add(red, otherRed, red);
    ASSERT_EQ(chain.length(), 2);
    EXPECT_EQ(chain[0], red);
    EXPECT_EQ(chain[1], otherRed);

    // A null item is an item like any other; outside the list a lookup gives null too.
    chain.add(nullptr, nullptr);
    // The first null is added as the third item and the second counts as a repeat.
    EXPECT_EQ(chain.length(), 3);
    // For pointers a missing item and a stored null look the same; indexOf tells them apart, as it
    // gives -1 for what is absent.
    EXPECT_EQ(chain.getItem(5), nullptr);
    EXPECT_EQ(chain.removeByItem(otherRed), otherRed);
    EXPECT_EQ(chain.indexOf(nullptr), 1);

    // Joining groups: one group's whole list passed to add of another keeps order and skips shared balls.
    auto blue = std::make_shared<Ball>(Ball{2});
    ArrayList<std::shared_ptr<Ball>> other{blue, red};
    chain.add(other);
    // Red is already in the chain and is passed over, so blue alone is appended, behind the null.
    EXPECT_EQ(chain.items(), (std::vector<std::shared_ptr<Ball>>{red, nullptr, blue}));
}

TEST(ArrayList, NumbersCompareByValueAndNestedArraysStayWhole) {
    ArrayList<double> numbers;
    // The integer 1 becomes 1.0 and is a repeat. The vector is opened although it holds another
    // number type: its 2 goes in as 2.0 and its 1 is skipped.
    numbers.add(1.0, 1, 2.5, std::vector<int>{2, 1});
    EXPECT_EQ(numbers.items(), (std::vector<double>{1.0, 2.5, 2.0}));

    // Only one level is opened: the elements of the outer array are themselves items.
    ArrayList<std::vector<int>> rows;
    rows.add(std::vector<std::vector<int>>{{1, 2}, {1, 2}, {3}});
    // A vector of the item type is one item and is not opened; since {3} is already there, nothing
    // changes.
    rows.add(std::vector<int>{3});
    EXPECT_EQ(rows.items(), (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

}  // namespace
}  // namespace framework
