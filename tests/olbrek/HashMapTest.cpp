// The insertion-ordered map: order, null answers, loose value search, copies and cascading clear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "olbrek/framework/assistant/collection/HashMap.h"

using olbrek::framework::assistant::collection::HashMap;
using olbrek::framework::assistant::collection::IClear;

namespace {

std::string joined(const rt::Array& a) { return a.join(","); }

// A value that records being cleared.
struct Clearable : rt::Object, IClear {
    int cleared = 0;
    void clear() override { ++cleared; }
};

} // namespace

TEST(HashMap, KeepsInsertionOrderThroughReplaceRemoveAndReAdd) {
    HashMap m;
    m.add("a", 1);
    m.add("b", 2);
    m.add("c", 3);
    EXPECT_EQ(m.add("b", 20), rt::Value(20));
    EXPECT_EQ(joined(m.keys()), "a,b,c");
    EXPECT_EQ(joined(m.values()), "1,20,3");

    EXPECT_EQ(m.remove("b"), rt::Value(20));
    EXPECT_EQ(joined(m.keys()), "a,c");
    EXPECT_EQ(m.getAt(1), rt::Value(3));
    EXPECT_TRUE(m.getAt(2).isNull());
    EXPECT_TRUE(m.getAt(-1).isNull());

    m.add("b", 2);
    EXPECT_EQ(joined(m.keys()), "a,c,b");
    EXPECT_EQ(m.size(), 3);
}

TEST(HashMap, MissingKeyAndStoredNullBothFindNullButHasKeyTellsThemApart) {
    HashMap m;
    m.add("n", nullptr);
    EXPECT_TRUE(m.find("n").isNull());
    EXPECT_TRUE(m.find("missing").isNull());
    EXPECT_TRUE(m.hasKey("n"));
    EXPECT_FALSE(m.hasKey("missing"));
    EXPECT_TRUE(m.remove("missing").isNull());
    EXPECT_EQ(m.size(), 1);
}

TEST(HashMap, KeysMatchByIdentityForObjectsAndFunctionsAndByValueOtherwise) {
    HashMap m;
    auto o1 = std::make_shared<rt::Object>();
    auto o2 = std::make_shared<rt::Object>();
    m.add(o1, "one");
    m.add(o2, "two");
    m.add(1, "number");
    m.add("1", "text");
    int owner = 0;
    m.add(rt::Function::bound(&owner, "run", [](const rt::Args&) { return rt::Value(); }), "bound");
    EXPECT_EQ(m.size(), 5);
    EXPECT_EQ(m.find(o2), rt::Value("two"));
    EXPECT_EQ(m.find(1.0), rt::Value("number"));
    EXPECT_EQ(m.find("1"), rt::Value("text"));
    // Another function bound to the same owner under the same name is the same key.
    EXPECT_EQ(m.find(rt::Function::bound(&owner, "run", [](const rt::Args&) { return rt::Value(1); })),
              rt::Value("bound"));
    EXPECT_TRUE(m.find(std::make_shared<rt::Object>()).isNull());
}

TEST(HashMap, HasValueComparesLooselyAndSearchesValuesOnly) {
    HashMap m;
    m.add("k", 1);
    EXPECT_TRUE(m.hasValue("1"));
    EXPECT_TRUE(m.hasValue(1));
    EXPECT_FALSE(m.hasValue("k"));
    EXPECT_FALSE(m.hasValue(2));
    m.add("u", rt::Value());
    EXPECT_TRUE(m.hasValue(nullptr)); // null and absent are loosely equal
}

TEST(HashMap, KeyListCopyIsNotChangedByTheMap) {
    HashMap m;
    m.add("a", 1);
    m.add("b", 2);
    const rt::Array keys = m.keys();
    m.remove("a");
    m.add("z", 3);
    EXPECT_EQ(joined(keys), "a,b");
    rt::Array mine = m.keys();
    mine.push("q");
    EXPECT_EQ(joined(m.keys()), "b,z");
}

TEST(HashMap, ClearEmptiesNestedMapsAndClearableValuesButOnlyDropsOthers) {
    auto inner = std::make_shared<HashMap>();
    auto innermost = std::make_shared<HashMap>();
    innermost->add("deep", 1);
    inner->add("x", 1);
    inner->add("m", innermost);
    auto clearable = std::make_shared<Clearable>();
    auto plain = std::make_shared<rt::Object>();
    HashMap outer;
    outer.add("inner", inner);
    outer.add("c", clearable);
    outer.add("plain", plain);
    outer.add(inner, "the map as a key is dropped, not cleared twice");

    outer.clear();
    EXPECT_TRUE(outer.isEmpty());
    EXPECT_TRUE(inner->isEmpty());
    EXPECT_TRUE(innermost->isEmpty());
    EXPECT_EQ(clearable->cleared, 1);
    EXPECT_TRUE(outer.keys().empty());

    // A map reached through its own values ends its clear.
    auto self = std::make_shared<HashMap>();
    self->add("me", self);
    self->add("n", 1);
    self->clear();
    EXPECT_TRUE(self->isEmpty());
}

TEST(HashMap, RemoveOfAMapValueReturnsItWithItsEntries) {
    auto inner = std::make_shared<HashMap>();
    inner->add("x", 1);
    HashMap m;
    m.add("inner", inner);
    const rt::Value v = m.remove("inner");
    EXPECT_EQ(v.as<HashMap>(), inner);
    EXPECT_EQ(inner->size(), 1);
}

TEST(HashMap, AddMapAppendsInTheOtherMapsOrderAndAddDictionaryInTheTablesOrder) {
    HashMap m;
    m.add("a", 1);
    HashMap other;
    other.add("y", 20);
    other.add("x", 10);
    other.add("a", 100);
    m.addMap(other);
    EXPECT_EQ(joined(m.keys()), "a,y,x");
    EXPECT_EQ(joined(m.values()), "100,20,10");

    rt::Record dic{{"p", 1}, {"q", 2}};
    m.addDictionary(dic);
    EXPECT_EQ(joined(m.keys()), "a,y,x,p,q");
}

TEST(HashMap, CloneSharesValuesAndHoldsTheSameEntries) {
    HashMap m;
    rt::Record shared{{"v", 1}};
    m.add("r", shared);
    m.add(2, "two");
    auto c = m.clone();
    EXPECT_EQ(c->size(), 2);
    EXPECT_TRUE(c->find("r").asRecord().sameAs(shared));
    EXPECT_EQ(c->find(2), rt::Value("two"));
    c->remove(2);
    EXPECT_TRUE(m.hasKey(2));
}
