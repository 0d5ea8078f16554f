#include "platform/Json.hpp"

#include <unordered_set>
#include <utility>

#include "platform/Utf8.hpp"

namespace tempo {

namespace {

std::string LineAndColumn(std::size_t line, std::size_t column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's messages start with an id in brackets that says nothing to a content author.
std::string ParseErrorText(const std::exception& error) {
  const std::string text = error.what();
  const std::size_t end = text.find("] ");
  return end == std::string::npos ? text : text.substr(end + 2);
}

// Builds the document from the parser's events. nlohmann's own builders are quadratic here:
// with a callback it searches the enclosing list once per finished object, and an ordered
// object searches its keys once per key; this one checks keys against a set instead and
// appends.
class DocumentBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit DocumentBuilder(Json& root) : root_(root) {}

  const std::string& error() const { return error_; }

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(number_integer_t value) { return Put(value); }
  bool number_unsigned(number_unsigned_t value) { return Put(value); }
  bool number_float(number_float_t value, const string_t&) { return Put(value); }
  bool string(string_t& value) { return Put(std::move(value)); }
  bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) {
    Open(Json::object());
    if (keys_.size() < open_.size()) keys_.resize(open_.size());
    keys_[open_.size() - 1].clear();
    return true;
  }
  bool key(string_t& key) {
    if (!keys_[open_.size() - 1].insert(key).second) {
      error_ = "\"" + key + "\" appears twice in one object";
      return false;
    }
    Json::object_t& object = open_.back()->get_ref<Json::object_t&>();
    object.emplace_back(std::move(key), nullptr);  // appended: the set above ruled out a twin
    slot_ = &object.back().second;
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t, const std::string&, const std::exception& error) {
    error_ = "not valid JSON: " + ParseErrorText(error);
    return false;
  }

 private:
  // The new value goes where the parser is: the root, the end of an open list, or the slot of
  // the key just read.
  template <class Value>
  Json* Place(Value&& value) {
    if (open_.empty()) {
      root_ = Json(std::forward<Value>(value));
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      Json::array_t& list = parent.get_ref<Json::array_t&>();
      list.emplace_back(std::forward<Value>(value));
      return &list.back();
    }
    *slot_ = Json(std::forward<Value>(value));
    return slot_;
  }
  template <class Value>
  bool Put(Value&& value) {
    Place(std::forward<Value>(value));
    return true;
  }
  // Open containers are only ever appended to inside their innermost one, so the pointers on
  // the stack stay valid while it is open.
  bool Open(Json container) {
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Json*> open_;
  std::vector<std::unordered_set<std::string>> keys_;  // per open level, reused
  Json* slot_ = nullptr;
  std::string error_;
};

}  // namespace

std::string FindExcessNesting(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return LineAndColumn(line, at - lineStart + 1);
    } else if (c == ']' || c == '}') {
      --depth;
    }
    if (c == '\n') {
      ++line;
      lineStart = at + 1;
    }
  }
  return {};
}

Result<Json> ParseJson(std::string_view text) {
  if (std::string place = FindExcessNesting(text, kMaxJsonDepth); !place.empty())
    return Failure{place + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
  Json root;
  DocumentBuilder builder(root);
  if (!Json::sax_parse(text, &builder)) return Failure{builder.error()};
  return root;
}

void MakeStringsValidUtf8(Json& json) {
  if (json.is_string()) {
    std::string& text = json.get_ref<std::string&>();
    if (!IsValidUtf8(text)) text = ReplaceInvalidUtf8(text);
  } else if (json.is_array()) {
    for (Json& item : json) MakeStringsValidUtf8(item);
  } else if (json.is_object()) {
    Json valid = Json::object();
    bool keysValid = true;
    for (auto& [key, value] : json.items()) {
      MakeStringsValidUtf8(value);
      keysValid = keysValid && IsValidUtf8(key);
    }
    if (keysValid) return;
    for (auto& [key, value] : json.items()) valid[ReplaceInvalidUtf8(key)] = std::move(value);
    json = std::move(valid);
  }
}

}  // namespace tempo
