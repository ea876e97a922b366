// The reader against input it did not write: strict Base64, every truncation
// and byte change of real streams (replayed deterministically, under the
// sanitizers), and hand-made streams that try references, sizes, nesting and
// layouts the game never writes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/Base64.h"
#include "data/DataString.h"
#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "data/RecordSchema.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Base64, EncodesTheStandardVectors) {
  // The length argument of the last entry keeps its trailing zero byte, which a plain C string
  // would lose.
  const std::vector<std::pair<std::string, std::string>> vectors = {{"", ""},
                                                                    {"f", "Zg=="},
                                                                    {"fo", "Zm8="},
                                                                    {"foo", "Zm9v"},
                                                                    {"foob", "Zm9vYg=="},
                                                                    {"fooba", "Zm9vYmE="},
                                                                    {"foobar", "Zm9vYmFy"},
                                                                    {std::string("\xff\xfe\x00", 3), "//4A"}};
  for (const auto& [plain, encoded] : vectors) {
    const Bytes bytes(plain.begin(), plain.end());
    EXPECT_EQ(Base64::Encode(bytes), encoded);
    EXPECT_EQ(Base64::Decode(encoded), bytes) << encoded;
  }
}

TEST(Base64, RefusesAnythingElse) {
  // Covers missing, misplaced and surplus padding, white space, the URL alphabet's two characters,
  // and spare bits that are not zero. In "Zh==" the h stands for 33 (100001), but a single byte
  // uses only the top two of those six bits, so the rest must be 0 as in "Zg==".
  for (const char* text : {"Zg=", "Zg=a", "Z===", "====", "Zm=v", "Zh==", "Zm9=", "Zm9v\n", " Zm9v", "Zm9-", "Zm9_",
                           "Zm9vYmFy=", "Zm9v====", "Zg==Zg=="}) {
    EXPECT_FALSE(Base64::Decode(text)) << text;
  }
}

// A record's stream up to and including MessageEnd (without the buffer's zero padding).
template <typename T>
Bytes Unpadded(const T& value) {
  // A cut inside the zero padding would leave a complete stream, which the reader accepts.
  // ReplayMutations expects each cut to fail, so the padding has to go first.
  Bytes bytes = NrbfWriter::Write(value);
  while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
  return bytes;  // MessageEnd (11) is never zero, so it stays
}

// Every truncation fails; every changed byte (of up to 800 spread over the
// stream) is either refused or read as a value that writes and reads back equal.
template <typename T>
void ReplayMutations(const T& value) {
  const Bytes stream = Unpadded(value);
  // Starts with the empty input and ends one byte short, where only MessageEnd is missing.
  for (size_t n = 0; n < stream.size(); ++n) {
    T out{};
    ASSERT_FALSE(NrbfReader::Read(std::span(stream.data(), n), out)) << "cut at " << n;
  }
  int accepted = 0;
  // Long streams are mostly class and type names: every few bytes is enough there (the fuzz target does the rest).
  const size_t stride = (stream.size() + 799) / 800;
  // The stride is rounded up, so at most 800 positions are tried: 800 bytes give a stride of 1,
  // 801 bytes a stride of 2.
  for (size_t i = 0; i < stream.size(); i += stride) {
    // Flips the lowest bit, the highest bit, then all eight. A count byte of 3 becomes 2, 131 and
    // 252 in turn.
    for (uint8_t mask : {0x01, 0x80, 0xFF}) {
      Bytes changed = stream;
      changed[i] ^= mask;
      T out{};
      if (!NrbfReader::Read(changed, out)) continue;
      ++accepted;
      T again{};
      // The value read is compared with its own rewrite and not with the original, since a changed
      // number may well be a legal other value.
      ASSERT_TRUE(NrbfReader::Read(NrbfWriter::Write(out), again)) << "byte " << i;
      ASSERT_TRUE(again == out) << "byte " << i;
    }
  }
  // Changed values (numbers, flags) are still streams of the type; the check
  // above is what matters, this only shows the replay reached the reader's end.
  EXPECT_GT(accepted, 0);
}

// The player every replay starts from, with short lists so that the replay stays
// quick; each list kind still holds elements.
const PlayerData& ReplayPlayer() {
  // Built once on first use and then shared. The Value functions below return copies, so no replay
  // can alter it for the next.
  static const PlayerData player = [] {
    PlayerData p;
    datatest::FillPlayerData(p);
    LocalCardData& hand = p.CardData;
    // Eleven piles are emptied and the deck keeps three cards, so the hand's stream stays short
    // but still has card elements in it.
    for (auto* pile : {&hand.remain, &hand.top_1, &hand.top_2, &hand.top_3, &hand.top_4, &hand.field_1, &hand.field_2,
                       &hand.field_3, &hand.field_4, &hand.field_5, &hand.field_6})
      pile->clear();
    hand.deck.resize(3);
    p.HistoryList.resize(3);
    return p;
  }();
  return player;
}

// Value is declared here without a general definition. A type added to StoredTypes needs its own
// specialization below, or the test program does not link.
template <typename T>
struct Replay {
  static T Value();
};
template <>
BasicData Replay<BasicData>::Value() {
  return ReplayPlayer().Data;
}
template <>
std::vector<CurrencyData> Replay<std::vector<CurrencyData>>::Value() {
  return ReplayPlayer().Currency;
}
template <>
LocalCardData Replay<LocalCardData>::Value() {
  return ReplayPlayer().CardData;
}
template <>
std::vector<CardHistory> Replay<std::vector<CardHistory>>::Value() {
  return ReplayPlayer().HistoryList;
}
template <>
CatData Replay<CatData>::Value() {
  return ReplayPlayer().catData;
}
template <>
std::vector<ADRewardData> Replay<std::vector<ADRewardData>>::Value() {
  return ReplayPlayer().ADReward;
}
template <>
DecoData Replay<DecoData>::Value() {
  return ReplayPlayer().decoData;
}
template <>
FreeHeart Replay<FreeHeart>::Value() {
  return ReplayPlayer().freeCatHeart;
}
template <>
LoginData Replay<LoginData>::Value() {
  return ReplayPlayer().loginData;
}
template <>
std::vector<LandData> Replay<std::vector<LandData>>::Value() {
  return ReplayPlayer().LandList;
}
template <>
int64_t Replay<int64_t>::Value() {
  // The one replay value that does not come from ReplayPlayer: a bare number as the root of a
  // stream.
  return 638765432109876543;
}

template <typename T>
class StreamReplay : public ::testing::Test {};
using StoredTypes =
    ::testing::Types<BasicData, std::vector<CurrencyData>, LocalCardData, std::vector<CardHistory>, CatData,
                     std::vector<ADRewardData>, DecoData, FreeHeart, LoginData, std::vector<LandData>, int64_t>;
// Each listed type becomes a test of its own, so a failure in one type does not stop the replay of
// the others.
TYPED_TEST_SUITE(StreamReplay, StoredTypes);

TYPED_TEST(StreamReplay, EveryTruncationAndByteChange) {
  ReplayMutations(Replay<TypeParam>::Value());
}

TEST(HostileInput, WhatFollowsMessageEndIsIgnored) {
  Bytes stream = Unpadded(FreeHeart{2, 77});
  // Appended directly after MessageEnd, in the place where the writer's zero padding would be. The
  // reader has to stop at MessageEnd and not try these bytes as records.
  stream.insert(stream.end(), {0xDE, 0xAD, 0x05, 0xFF});
  FreeHeart out;
  ASSERT_TRUE(NrbfReader::Read(stream, out));
  EXPECT_EQ(out, (FreeHeart{2, 77}));
}

// --- hand-made streams ------------------------------------------------------------

class Stream {
 public:
  // Each method appends to b and returns the stream, so a record reads as one chain. Nothing is
  // checked here, which is what lets the cases below build streams that break the format.
  Stream& U8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Stream& I32(int32_t v) {
    // Least significant byte first. The cast to unsigned comes before the shift, so a negative
    // value gives its plain bit pattern: -1 becomes four bytes of 0xFF.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Stream& I64(int64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return *this;
  }
  Stream& Str(const std::string& s) {
    size_t n = s.size();
    do {
      // The length goes out seven bits at a time, lowest first, with the top bit set while more
      // follow. A length of 200 is written as 0xC8 0x01. The do loop makes sure that a length of 0
      // still takes one byte.
      b.push_back(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
      n >>= 7;
    } while (n);
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Record type 0, the root's id, a header id of -1, then version 1.0. A test may pass a root id
  // that no record carries.
  Stream& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  // The library gets id 2, and the class builders below have that number fixed, so this must come
  // before them in a well-formed stream.
  Stream& Library() { return U8(12).I32(2).Str(std::string(nrbf::kLibraryName)); }
  // A FreeHeart class record: members count Int32, lastTime Int64.
  Stream& FreeHeartClass(int32_t id, const std::string& name = "SolitaireIsle.FreeHeart",
                         const std::string& second = "lastTime", uint8_t secondType = 9) {
    // After the names come both binary types (0, primitive), then both primitive codes (8 for
    // Int32, and secondType, where 9 is Int64), then the library id. The values are left to the
    // caller, who must append an I32 and then a value as wide as secondType says.
    return U8(5).I32(id).Str(name).I32(2).Str("count").Str(second).U8(0).U8(0).U8(8).U8(secondType).I32(2);
  }
  // The head of a List<LandData> record whose _items is the next record.
  Stream& LandListClass(int32_t id) {
    // Record type 4 is a system class, so no library id closes it. The last part holds the extra
    // type data in member order: class name and library for _items, then Int32 for _size and
    // _version. The caller appends those three values, _items as a record.
    return U8(4)
        .I32(id)
        .Str(nrbf::ListClassName<LandData>())
        .I32(3)
        .Str("_items")
        .Str("_size")
        .Str("_version")
        .U8(4)
        .U8(0)
        .U8(0)
        .Str("SolitaireIsle.LandData[]")
        .I32(2)
        .U8(8)
        .U8(8);
  }
  Stream& LandArray(int32_t id, int32_t length) {
    // A one-dimensional array whose elements are LandData of library 2. Only the head is written;
    // the caller adds a reference, a null or a run of nulls for the slots.
    return U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str("SolitaireIsle.LandData").I32(2);
  }
  Stream& LandDataClass(int32_t id, int32_t landValue, int32_t step) {
    // The land member is an enum, which the format stores as a class with a single value__ member,
    // so a whole second class record sits where its value belongs and step follows after it. The
    // inner id is derived from the outer one, so 4 gives -1004, and cannot meet the positive ids
    // used for the other objects.
    return U8(5)
        .I32(id)
        .Str("SolitaireIsle.LandData")
        .I32(2)
        .Str("land")
        .Str("step")
        .U8(4)
        .U8(0)
        .Str("SolitaireIsle.ELand")
        .I32(2)
        .U8(8)
        .I32(2)
        .U8(5)
        .I32(-id - 1000)
        .Str("SolitaireIsle.ELand")
        .I32(1)
        .Str("value__")
        .U8(0)
        .U8(8)
        .I32(2)
        .I32(landValue)
        .I32(step);
  }
  Stream& End() { return U8(11); }
  Bytes b;
};

TEST(HostileInput, AWellFormedHandMadeStreamIsRead) {
  // The builder itself is right: these streams are what the writer writes.
  FreeHeart heart;
  ASSERT_TRUE(NrbfReader::Read(Stream().Header().Library().FreeHeartClass(1).I32(3).I64(9).End().b, heart));
  EXPECT_EQ(heart, (FreeHeart{3, 9}));
  std::vector<LandData> lands;
  // The array has two slots but _size is 1, so only the first is an element and the null after it
  // is allowed. That slot refers to object 4, whose record comes later in the stream, so
  // references can be settled only once it has been read.
  const Bytes list = Stream()
                         .Header()
                         .Library()
                         .LandListClass(1)
                         .U8(9)
                         .I32(3)
                         .I32(1)
                         .I32(1)  // _items -> 3, _size 1, _version 1
                         .LandArray(3, 2)
                         .U8(9)
                         .I32(4)
                         .U8(10)  // one reference, one null
                         .LandDataClass(4, 0, 6)
                         .End()
                         .b;
  ASSERT_TRUE(NrbfReader::Read(list, lands));
  EXPECT_EQ(lands, (std::vector<LandData>{LandData(ELand::Land1, 6)}));
}

// The text names the case in the failure message, as the streams themselves would say little.
struct HostileCase {
  const char* what;
  Bytes stream;
};

// The cases are measured against the accepted stream of the test above. Where one piece is
// changed, the rest is kept consistent: the case with another member type also writes a four-byte
// second value, so the stream still parses and only the check against the record's schema can
// refuse it.
std::vector<HostileCase> FreeHeartCases() {
  // The length bytes FF FF 7F announce 2,097,151 characters where one byte is left. The six-byte
  // length amounts to just 1, so its size is not the reason to refuse it: a length may take five
  // bytes at most.
  return {
      {"no library record", Stream().Header().FreeHeartClass(1).I32(3).I64(9).End().b},
      {"no MessageEnd", Stream().Header().Library().FreeHeartClass(1).I32(3).I64(9).b},
      {"root id never read", Stream().Header(7).Library().FreeHeartClass(1).I32(3).I64(9).End().b},
      {"another class name",
       Stream().Header().Library().FreeHeartClass(1, "SolitaireIsle.LoginData").I32(3).I64(9).End().b},
      {"another member name",
       Stream().Header().Library().FreeHeartClass(1, "SolitaireIsle.FreeHeart", "last").I32(3).I64(9).End().b},
      {"another member type",
       Stream().Header().Library().FreeHeartClass(1, "SolitaireIsle.FreeHeart", "lastTime", 8).I32(3).I32(9).End().b},
      {"a library of another name",
       Stream().Header().U8(12).I32(2).Str("Other, Version=1.0.0.0").FreeHeartClass(1).I32(3).I64(9).End().b},
      {"a library named twice", Stream().Header().Library().Library().FreeHeartClass(1).I32(3).I64(9).End().b},
      {"a member count past the limit",
       Stream().Header().Library().U8(5).I32(1).Str("SolitaireIsle.FreeHeart").I32(1 << 30).End().b},
      {"a negative member count",
       Stream().Header().Library().U8(5).I32(1).Str("SolitaireIsle.FreeHeart").I32(-2).End().b},
      {"a string longer than the input", Stream().Header().Library().U8(5).I32(1).U8(0xFF).U8(0xFF).U8(0x7F).End().b},
      {"a string length of six bytes",
       Stream().Header().Library().U8(5).I32(1).U8(0x81).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x00).End().b},
      {"ClassWithId of unknown metadata", Stream().Header().Library().U8(1).I32(1).I32(5).I32(3).I64(9).End().b},
      {"an untyped class record",
       Stream().Header().Library().U8(3).I32(1).Str("SolitaireIsle.FreeHeart").I32(0).I32(2).End().b},
      {"a string record", Stream().Header().Library().U8(6).I32(1).Str("hello").End().b},
      {"a method call record", Stream().Header().Library().U8(21).I32(0).End().b},
      {"an unknown record type", Stream().Header().Library().U8(99).End().b},
      {"a bad header version",
       Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).Library().FreeHeartClass(1).I32(3).I64(9).End().b},
  };
}

TEST(HostileInput, StreamsOfOtherShapesAreRefused) {
  for (const HostileCase& c : FreeHeartCases()) {
    // Starting from values that no case contains makes a partly filled target visible.
    FreeHeart out{5, 5};
    EXPECT_FALSE(NrbfReader::Read(c.stream, out)) << c.what;
    EXPECT_EQ(out, (FreeHeart{5, 5})) << c.what << ": the target stays untouched";
  }
}

TEST(HostileInput, ReferencesSizesAndValuesAreChecked) {
  // Opens a list with id 1 whose _items is a reference (record type 9) to itemsRef. The array
  // appended next has to carry that id, unless the mismatch is the case itself.
  auto listWith = [](int32_t itemsRef, int32_t size) {
    return Stream().Header().Library().LandListClass(1).U8(9).I32(itemsRef).I32(size).I32(0);
  };
  // Each stream bends one rule. In the first, the list refers to 3 but the array is 4; in the run
  // past the array, three nulls meet two slots. The empty run is followed by two nulls that fill
  // the array exactly, so the count of 0 is the only thing wrong. The oversized arrays come with a
  // run of nulls of the same length, so the lengths agree and only the limit can refuse them.
  const std::vector<HostileCase> cases = {
      {"a reference to nothing", listWith(3, 1).LandArray(4, 1).U8(9).I32(5).LandDataClass(5, 0, 1).End().b},
      {"a list whose items are itself", listWith(1, 0).End().b},
      {"one object referenced twice",
       listWith(3, 2).LandArray(3, 2).U8(9).I32(5).U8(9).I32(5).LandDataClass(5, 0, 1).End().b},
      {"a size beyond the items", listWith(3, 3).LandArray(3, 2).U8(9).I32(5).U8(10).LandDataClass(5, 0, 1).End().b},
      {"a negative size", listWith(3, -1).LandArray(3, 0).End().b},
      {"a null element within the size", listWith(3, 1).LandArray(3, 1).U8(10).End().b},
      {"a run of nulls past the array", listWith(3, 0).LandArray(3, 2).U8(13).U8(3).End().b},
      {"an empty run of nulls", listWith(3, 0).LandArray(3, 2).U8(13).U8(0).U8(10).U8(10).End().b},
      {"an array longer than the limit", listWith(3, 0).LandArray(3, 1 << 30).U8(14).I32(1 << 30).End().b},
      {"an array of the largest length", listWith(3, 0).LandArray(3, INT32_MAX).U8(14).I32(INT32_MAX).End().b},
      {"a negative array length", listWith(3, 0).LandArray(3, -5).End().b},
      {"two objects of one id",
       listWith(3, 1).LandArray(3, 1).U8(9).I32(5).LandDataClass(5, 0, 1).LandDataClass(5, 0, 2).End().b},
      {"a reference to id 0", listWith(0, 0).End().b},
      {"a two-dimensional array", listWith(3, 0).U8(7).I32(3).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).I32(0).End().b},
  };
  for (const HostileCase& c : cases) {
    std::vector<LandData> out{LandData(ELand::Land1, 9)};
    EXPECT_FALSE(NrbfReader::Read(c.stream, out)) << c.what;
    EXPECT_EQ(out.size(), 1u) << c.what;
  }
}

TEST(HostileInput, FlagsAndTimesMustBeWhatTheGameWrites) {
  // A flag byte other than 0 or 1, and a play time that is not a number.
  Bytes login = Unpadded(LoginData());
  Bytes flag = login;
  // Review is the only Boolean member: the byte after the two Int64 values.
  const Bytes tail = Unpadded(LoginData{ESocialLogin::None, 0, 0, true, 0});
  size_t at = 0;
  // Finds the flag by comparing two streams that should differ in Review alone, which spares the
  // test a fixed offset. The other values given to tail must therefore equal LoginData's defaults.
  for (size_t i = 0; i < login.size(); ++i)
    if (login[i] != tail[i]) at = i;
  // Index 0 is the header's record type, the same in both streams, so 0 can stand for no
  // difference found.
  ASSERT_NE(at, 0u);
  flag[at] = 2;
  LoginData out;
  EXPECT_FALSE(NrbfReader::Read(flag, out));

  LocalCardData hand;
  // The writer stores this value without complaint, so the refusal has to come from the reader.
  // NaN is not even equal to itself, so a hand holding it could not be compared after loading.
  hand.time = std::nanf("");
  LocalCardData back;
  EXPECT_FALSE(NrbfReader::Read(NrbfWriter::Write(hand), back));
  // Infinity needs its own case, since a check for NaN alone would let it through.
  hand.time = INFINITY;
  EXPECT_FALSE(NrbfReader::Read(NrbfWriter::Write(hand), back));
}

TEST(HostileInput, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  // FreeHeart whose "count" claims to be a class: each value is another such class, 100000 deep.
  Stream s;
  s.Header().Library();
  const int depth = 100000;
  // Each pass writes class N with one member x, itself of class N, and stops where the value of x
  // is due, so the next pass lands inside it. The ids start at 1, which makes the outermost object
  // the root the header names.
  for (int i = 0; i < depth; ++i) s.U8(5).I32(i + 1).Str("N").I32(1).Str("x").U8(4).Str("N").I32(2).I32(2);
  // A null ends the innermost x, so the nesting is complete and its depth is what sets this stream
  // apart.
  s.U8(10).End();
  FreeHeart out;
  EXPECT_FALSE(NrbfReader::Read(s.b, out));
}

TEST(HostileInput, LargeCountsCostNoLargeAllocations) {
  // Many small arrays whose nulls together pass the value limit.
  Stream s;
  s.Header().Library();
  // Each array claims 1,048,576 nulls with a run record of only five bytes. All 64 together claim
  // 67,108,864 values from a stream of a few kilobytes.
  for (int i = 0; i < 64; ++i) s.LandArray(i + 10, 1 << 20).U8(14).I32(1 << 20);
  s.End();
  // Parse is called on its own, so no target type plays a part in the result.
  NrbfReader reader;
  EXPECT_FALSE(reader.Parse(s.b));
}

}  // namespace
