#pragma once
// Keeps texts in the preference store in scrambled form: every letter and digit is swapped for a
// fixed four-character code and every piece is followed by a separator, so a stored value such as
// the coin balance cannot be read or edited as plain text. One run-wide instance, reached via `me`.
//
// Texts are UTF-8; the scrambling works on their UTF-16 code units. The code table is part of the
// stored format: changing any code makes every balance stored so far unreadable.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class VelmoxPlayerPrefs : public Component {
 public:
  QF_COMPONENT(VelmoxPlayerPrefs)

  /// Most pieces one Decrypt writes to the log, so a huge stored text cannot flood it.
  static constexpr std::size_t kLoggedPieces = 64;

  /// The live instance, set at creation; empty before that and once its object is gone.
  static Ref<VelmoxPlayerPrefs> me;

  /// Written after every encoded piece and cut at when decoding; one UTF-16 unit that occurs in no
  /// code. A separator that is itself no table character must never occur in stored text.
  std::string separator = "s";
  /// The substitution table, "<character>-<code>" per entry, built at creation (empty before).
  std::vector<std::string> definitions;

  /// The fixed table in its order: a-z, A-Z, 0-9, each "<character>-<four-character code>".
  static const std::vector<std::string>& codeTable();

  void describe(FieldVisitor& v) override;
  /// Survives scene loads, publishes `me`, builds the table.
  void create() override;

  /// The piece of one code unit with the separator: its code, or the unit itself when it has none.
  std::string CharEncrypt(char16_t c) const;
  /// The character of a code, or the piece unchanged when it is no code.
  std::string CharDecrypt(const std::string& piece) const;
  /// Encoded form of a text; empty for an empty text.
  std::string Encrypt(const std::string& text) const;
  /// Plain text from an encoded one; logs each decoded piece (the final empty one included), up
  /// to kLoggedPieces of them and then one line with the count of the rest.
  /// Throws FormatError when the separator is not exactly one UTF-16 unit.
  std::string Decrypt(const std::string& encoded) const;
  /// Throws FormatError when the separator is not exactly one UTF-16 unit: text encoded with it
  /// could not be decoded again.
  void requireUsableSeparator() const;
  /// Stores Encrypt(value) as a string entry under Encrypt(key).
  void SetString(const std::string& key, const std::string& value);
  /// Decrypt of the string entry under Encrypt(key); empty when there is none.
  std::string GetString(const std::string& key) const;

 private:
  /// Throws MissingReferenceError while the table has not been built.
  void requireTable() const;
  std::u16string decodePiece(std::u16string_view piece) const;
};

}  // namespace qf
