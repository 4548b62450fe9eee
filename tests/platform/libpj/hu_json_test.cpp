/*
 * Checks a JSON document class that is built and read through value handles. A document starts as
 * null; a write call gives a value its kind, and adding a key or an item returns the handle
 * through which the new value is written. Results are mostly compared as compact text, so member
 * order and escaping count too. Further tests cover how long handles last, who owns copies, and
 * what wrong reads and invalid text give.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/libpj/hu_json.h"

namespace {

// Writes the layout document of one table box the way the layout store does.
void writeLayout(HUJsonValue* doc) {
    // The order of the calls matters: members are output in the order they were added, and the
    // tests compare the text exactly.
    doc->writeObject();
    doc->addKeyValue("Width")->writeInt(3000);
    doc->addKeyValue("Height")->writeInt(1600);
    doc->addKeyValue("X")->writeInt(0);
    doc->addKeyValue("Y")->writeInt(0);
    HUJsonValue* objects = doc->addKeyValue("Objects");
    objects->writeArray();
    // The item is added first and filled through its handle afterwards; nothing has to be appended
    // again once the box is complete.
    HUJsonValue* box = objects->addArrayItem();
    box->writeObject();
    box->addKeyValue("Alias")->writeString("");
    box->addKeyValue("Name")->writeString("orders");
    box->addKeyValue("Schema")->writeString("sales");
    box->addKeyValue("X")->writeInt(40);
    box->addKeyValue("Y")->writeInt(40);
    box->addKeyValue("Width")->writeInt(168);
    box->addKeyValue("Height")->writeInt(178);
}

// The text that writeLayout produces, without any blanks. Change both together, because tests use
// it as expected output and as input.
const char* Layout = R"({"Width":3000,"Height":1600,"X":0,"Y":0,"Objects":[{"Alias":"","Name":"orders",)"
                     R"("Schema":"sales","X":40,"Y":40,"Width":168,"Height":178}]})";

TEST(HUJson, WritesCompactTextInInsertionOrder) {
    HUJson doc;
    // A document nobody has written to counts as valid and holds null.
    EXPECT_TRUE(doc.getIsValidJson());
    EXPECT_TRUE(doc.isNull());
    writeLayout(&doc);
    EXPECT_EQ(doc.obtainJsonString(), Layout);
}

TEST(HUJson, RoundTripThroughText) {
    HUJson doc(Layout);
    ASSERT_TRUE(doc.getIsValidJson());
    EXPECT_TRUE(doc.isObject());
    EXPECT_EQ(doc.obtainJsonString(), Layout);
    HUJsonValue* objects = doc.obtainJsonValue("Objects");
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->isArray());
    ASSERT_EQ(objects->obtainArraySize(), 1u);
    HUJsonValue* box = objects->obtainArrayItem(0);
    EXPECT_EQ(box->obtainJsonValue("Name")->obtainString(), "orders");
    EXPECT_TRUE(box->obtainJsonValue("Height")->isInt());
    EXPECT_EQ(box->obtainJsonValue("Height")->obtainInt(), 178);
    // Lookups that find nothing return null instead of failing: an unknown key, an index past the
    // end, or a key asked of a value that is not an object.
    EXPECT_EQ(box->obtainJsonValue("Missing"), nullptr);
    EXPECT_EQ(objects->obtainArrayItem(1), nullptr);
    EXPECT_EQ(box->obtainJsonValue("Name")->obtainJsonValue("x"), nullptr) << "not an object";
}

TEST(HUJson, KindsAndMistypedReads) {
    // One member for each kind. "big" is 4294967296, or 2 to the power of 32, which does not fit
    // in 32 bits, so isInt denies it just as it does for 1.5.
    HUJson doc(R"({"s":"3","i":-7,"big":4294967296,"d":1.5,"n":null,"a":[],"o":{}})");
    struct Case {
        const char* key;
        bool object, array, string, integer;
    } cases[] = {
        {"s", false, false, true, false}, {"i", false, false, false, true}, {"big", false, false, false, false},
        {"d", false, false, false, false}, {"n", false, false, false, false}, {"a", false, true, false, false},
        {"o", true, false, false, false},
    };
    for (const auto& c : cases) {
        HUJsonValue* v = doc.obtainJsonValue(c.key);
        ASSERT_NE(v, nullptr) << c.key;
        EXPECT_EQ(v->isObject(), c.object) << c.key;
        EXPECT_EQ(v->isArray(), c.array) << c.key;
        EXPECT_EQ(v->isString(), c.string) << c.key;
        EXPECT_EQ(v->isInt(), c.integer) << c.key;
    }
    // Reading as the wrong type converts nothing: the string "3" gives 0, not 3, and the number -7
    // gives an empty string.
    EXPECT_EQ(doc.obtainJsonValue("s")->obtainInt(), 0);
    EXPECT_EQ(doc.obtainJsonValue("i")->obtainString(), "");
    EXPECT_EQ(doc.obtainJsonValue("i")->obtainInt(), -7);
}

TEST(HUJson, InvalidTextIsDetected) {
    // In turn: no text, an unclosed object, an unclosed array, a missing value, a cut literal, and
    // extra text after a complete value.
    for (const char* text : {"", "{", "[1,2", "{\"a\":}", "nul", "{\"a\":1}x"}) {
        HUJson doc(text);
        EXPECT_FALSE(doc.getIsValidJson()) << text;
        EXPECT_FALSE(doc.isArray());
        EXPECT_FALSE(doc.isObject());
    }
    // The brackets are balanced, so depth alone can be the reason for refusal. A parser that
    // recursed once per level could run out of stack here.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    HUJson tooDeep(deep);
    EXPECT_FALSE(tooDeep.getIsValidJson()) << "deep nesting is refused, not recursed into";
    HUJson fine("[[[1]]]");
    EXPECT_TRUE(fine.getIsValidJson());
}

TEST(HUJson, AddKeyValueReplacesAnExistingKey) {
    // Export after import: the stored layout already has "ID".
    HUJson doc(R"({"Width":1,"ID":["old"],"Height":2})");
    // The existing member is reused in its place: "ID" stays between "Width" and "Height", and
    // writeArray drops the old item.
    HUJsonValue* id = doc.addKeyValue("ID");
    id->writeArray();
    id->addArrayItem()->writeString("db");
    id->addArrayItem()->writeString("q1");
    EXPECT_EQ(doc.obtainJsonString(), R"({"Width":1,"ID":["db","q1"],"Height":2})");
}

TEST(HUJson, WritingAgainKeepsOnlyWhatIsWrittenAfterwards) {
    HUJson doc;
    writeLayout(&doc);
    HUJsonValue* width = doc.obtainJsonValue("Width");
    // Writing the kind again empties the value, even when it already was an object.
    doc.writeObject();
    EXPECT_EQ(doc.obtainJsonString(), "{}");
    // The handle may still be called after its member is gone; reads and writes through it must
    // not reach the new content.
    EXPECT_FALSE(width->isInt()) << "a handle whose member is gone reads as absent";
    width->writeInt(5); // does nothing
    EXPECT_EQ(doc.obtainJsonString(), "{}");
    doc.writeArray();
    EXPECT_EQ(doc.obtainJsonString(), "[]");
    EXPECT_EQ(doc.addKeyValue("x"), nullptr) << "an array has no keys";
}

TEST(HUJson, HandlesStayValidWhileTheDocumentGrows) {
    HUJson doc;
    doc.writeArray();
    HUJsonValue* first = doc.addArrayItem();
    first->writeObject();
    // Enough appends to make a growing container move its elements, which must not invalidate the
    // handle taken before.
    for (int i = 0; i < 100; ++i) doc.addArrayItem()->writeInt(i);
    first->addKeyValue("k")->writeString("v");
    EXPECT_EQ(doc.obtainArrayItem(0)->obtainJsonString(), R"({"k":"v"})");
    // The object added first plus the 100 numbers.
    EXPECT_EQ(doc.obtainArraySize(), 101u);
}

TEST(HUJson, ExportBuildsAnArrayOfCopiesWithIds) {
    HUJson stored;
    writeLayout(&stored);
    auto exported = std::make_unique<HUJson>();
    exported->writeArray();
    // A separate document on the heap. It is not deleted here because addArrayItem receives it
    // with true below.
    HUJson* copy = stored.copy();
    HUJsonValue* id = copy->addKeyValue("ID");
    id->writeArray();
    id->addArrayItem()->writeString("a");
    id->addArrayItem()->writeString("b");
    exported->addArrayItem(copy, true); // the array takes the copy over
    EXPECT_EQ(stored.obtainJsonValue("ID"), nullptr) << "the copy is separate";
    std::string text = exported->obtainJsonString();
    // Layout without its closing brace, followed by the new member and the closing brace, all
    // inside array brackets.
    EXPECT_EQ(text, std::string("[") + std::string(Layout).substr(0, std::string(Layout).size() - 1) +
                        R"(,"ID":["a","b"]}])");

    // Import: an element re-parsed from its compact text keeps "ID".
    HUJson imported(text);
    ASSERT_TRUE(imported.isArray());
    HUJsonValue* e = imported.obtainArrayItem(0);
    HUJson again(e->obtainJsonString());
    EXPECT_EQ(again.obtainJsonValue("ID")->obtainArraySize(), 2u);
    EXPECT_EQ(again.obtainJsonValue("ID")->obtainArrayItem(1)->obtainString(), "b");
    // An element can be copied as well as a whole document; here the caller owns the result.
    std::unique_ptr<HUJson> elementCopy(e->copy());
    EXPECT_EQ(elementCopy->obtainJsonString(), again.obtainJsonString());
}

TEST(HUJson, AppendingWithoutTakingOverCopies) {
    HUJson doc;
    doc.writeArray();
    HUJson element(R"({"a":1})");
    // With false the element stays with the caller, which is needed here since it lives on the
    // stack.
    doc.addArrayItem(&element, false);
    // The copy shows the document as it was before the append, so [{"a":1}] becomes the second
    // item and does not contain itself.
    doc.addArrayItem(&doc, true); // its own document: copied, not deleted
    EXPECT_EQ(doc.obtainJsonString(), R"([{"a":1},[{"a":1}]])");
    EXPECT_EQ(element.obtainJsonString(), R"({"a":1})");
}

TEST(HUJson, TextsAreWrittenAsTheyAre) {
    HUJson doc;
    doc.writeObject();
    // The literal is split after \x9f because the following e would otherwise be read as another
    // hex digit.
    doc.addKeyValue("Name")->writeString("Gr\xc3\xb6\xc3\x9f" "e \"q\"\n");
    // The byte \xff cannot occur in UTF-8; it is written as the replacement character, the bytes
    // ef bf bd.
    doc.addKeyValue("Bad")->writeString("a\xff");
    EXPECT_EQ(doc.obtainJsonString(), "{\"Name\":\"Gr\xc3\xb6\xc3\x9f" "e \\\"q\\\"\\n\",\"Bad\":\"a\xef\xbf\xbd\"}");
    HUJson back(doc.obtainJsonString());
    EXPECT_EQ(back.obtainJsonValue("Name")->obtainString(), "Gr\xc3\xb6\xc3\x9f" "e \"q\"\n");
}

} // namespace
