#include "game/persistence/RecordSalvage.hpp"

namespace {

constexpr std::size_t kNowhere = std::string_view::npos;
// A value quoted in a problem is cut to this many bytes: a 400-digit count needs no more.
constexpr std::size_t kQuotedBytes = 24;

bool IsJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Walks the text one JSON token at a time without building anything but the extents.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::size_t at() const { return at_; }
  bool AtEnd() const { return at_ >= text_.size(); }
  bool Peek(char c) const { return !AtEnd() && text_[at_] == c; }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++at_;
    return true;
  }
  void SkipSpace() {
    while (!AtEnd() && IsJsonSpace(text_[at_])) ++at_;
  }
  void SkipByteOrderMark() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
  }
  // The text of the value that starts here, which the scanner then stands after; empty when the
  // text ends before the value does.
  std::string_view TakeValue() {
    const std::size_t end = ValueEnd(at_);
    if (end == kNowhere) return {};
    const std::string_view value = text_.substr(at_, end - at_);
    at_ = end;
    return value;
  }

 private:
  // Past the closing quote of the string that opens at `from`.
  std::size_t StringEnd(std::size_t from) const {
    for (std::size_t i = from + 1; i < text_.size(); ++i) {
      if (text_[i] == '\\') {
        ++i;
      } else if (text_[i] == '"') {
        return i + 1;
      }
    }
    return kNowhere;
  }
  // Past the bracket that closes the array or object opening at `from`; strings may hold any
  // bracket.
  std::size_t NestedEnd(std::size_t from) const {
    int depth = 0;
    for (std::size_t i = from; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '"') {
        i = StringEnd(i);
        if (i == kNowhere) return kNowhere;
        --i;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return i + 1;
      }
    }
    return kNowhere;
  }
  // A number or a literal runs to the next space or delimiter; one that runs to the end of the
  // text may have been cut.
  std::size_t ScalarEnd(std::size_t from) const {
    std::size_t i = from;
    while (i < text_.size() && !IsJsonSpace(text_[i]) && text_[i] != ',' && text_[i] != '}' &&
           text_[i] != ']')
      ++i;
    return i < text_.size() ? i : kNowhere;
  }
  std::size_t ValueEnd(std::size_t from) const {
    if (from >= text_.size()) return kNowhere;
    if (text_[from] == '"') return StringEnd(from);
    if (text_[from] == '{' || text_[from] == '[') return NestedEnd(from);
    return ScalarEnd(from);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::string Quoted(std::string_view value) {
  if (value.size() <= kQuotedBytes) return std::string(value);
  return std::string(value.substr(0, kQuotedBytes)) + "...";
}

// Why the value cannot be read, in the player's words rather than the parser's.
std::string Unreadable(const tempo::Json::exception& error, std::string_view value) {
  if (dynamic_cast<const tempo::Json::out_of_range*>(&error))
    return Quoted(value) + ", a number too large to read";
  if (!value.empty() && value.front() == '"') return "not readable text";
  return Quoted(value) + ", which is not JSON";
}

// Reads one field's value into the record, or says why it cannot.
void AddField(SalvagedRecord& record, const std::string& key, std::string_view value) {
  try {
    record.fields[key] = tempo::Json::parse(value);
  } catch (const tempo::Json::exception& error) {
    record.unreadableKeys.push_back(key);
    record.problems.push_back(key + " is " + Unreadable(error, value));
  }
}

// The key that starts here, decoded, or none when it is cut short or no string.
std::optional<std::string> TakeKey(Scanner& scanner) {
  if (!scanner.Peek('"')) return std::nullopt;
  const std::string_view text = scanner.TakeValue();
  if (text.empty()) return std::nullopt;
  try {
    return tempo::Json::parse(text).get<std::string>();
  } catch (const tempo::Json::exception&) {
    return std::nullopt;
  }
}

enum class RecordEnd { Closed, CutShort, Malformed };

RecordEnd StoppedAt(const Scanner& scanner) {
  return scanner.AtEnd() ? RecordEnd::CutShort : RecordEnd::Malformed;
}

// Reads the fields up to the end of the record or the first thing that is not a whole field.
RecordEnd TakeFields(Scanner& scanner, SalvagedRecord& record) {
  while (true) {
    scanner.SkipSpace();
    if (scanner.Take('}')) return RecordEnd::Closed;
    const std::optional<std::string> key = TakeKey(scanner);
    scanner.SkipSpace();
    if (!key || !scanner.Take(':')) return StoppedAt(scanner);
    scanner.SkipSpace();
    const std::string_view value = scanner.TakeValue();
    if (value.empty()) return RecordEnd::CutShort;
    AddField(record, *key, value);
    scanner.SkipSpace();
    if (!scanner.Take(',') && !scanner.Peek('}')) return StoppedAt(scanner);
  }
}

}  // namespace

tempo::Result<SalvagedRecord> SalvageRecord(std::string_view text) {
  Scanner scanner(text);
  scanner.SkipByteOrderMark();
  scanner.SkipSpace();
  if (!scanner.Take('{')) return tempo::Failure{"does not begin as a JSON object"};
  SalvagedRecord record;
  const RecordEnd end = TakeFields(scanner, record);
  if (end == RecordEnd::CutShort) {
    record.problems.push_back("cut short after " + std::to_string(text.size()) + " bytes");
    return record;
  }
  if (end == RecordEnd::Malformed) {
    record.problems.push_back("unreadable from byte " + std::to_string(scanner.at()));
    return record;
  }
  scanner.SkipSpace();
  if (!scanner.AtEnd()) {
    const std::size_t after = text.size() - scanner.at();
    record.problems.push_back(std::to_string(after) + (after == 1 ? " byte" : " bytes") +
                              " after the record are ignored");
  }
  return record;
}
