#pragma once
// LeaderboardFile: the text of the local scores file, one JSON object whose
// members are the boards, each a list of {"score": N, "time": T}. It is read
// and rewritten without building a JSON tree, into buffers the caller keeps,
// so a writer that keeps them allocates nothing once their room is made. A
// member that is not a board is written back as it stood.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

struct LeaderboardEntry {
  int64_t score = 0;
  int64_t time = 0;  // local tick count of the report
};

class LeaderboardFile {
 public:
  // The best scores a board keeps.
  static constexpr size_t kBoardSize = 10;

  // A board's best scores, best first; an entry equal to one kept goes after it.
  struct Board {
    std::array<LeaderboardEntry, kBoardSize> entries{};
    size_t count = 0;
    void Add(const LeaderboardEntry& entry);
  };

  // A member of the object as the text spells it: its key without the quotes
  // (escapes left as they are) and its value.
  struct Member {
    std::string_view key;
    std::string_view value;
  };

  LeaderboardFile() { members_.reserve(16); }

  // Takes the members of `text`, which must outlive their use; false (and no
  // members) when the text is not one JSON object: a damaged file.
  bool Read(std::string_view text);
  void Clear() { members_.clear(); }
  const std::vector<Member>& members() const { return members_; }
  // The entries of the board `key` (as the file spells it) added to `board`;
  // none when the board is missing or not a list.
  void AddEntries(std::string_view key, Board& board) const;

  // Writing: Begin, then members, then End. `out` keeps its room.
  static void Begin(std::string& out);
  static void AddMember(std::string& out, std::string_view key, std::string_view value);
  static void AddBoard(std::string& out, std::string_view key, const Board& board);
  static void End(std::string& out);

  // A board's id as a key spells it (JSON-escaped) into `out`: its length, or
  // 0 when it does not fit in `room` characters.
  static size_t EscapeKey(std::string_view id, char* out, size_t room);

 private:
  std::vector<Member> members_;
};

}  // namespace engine::platform
