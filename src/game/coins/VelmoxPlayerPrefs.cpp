#include "game/coins/VelmoxPlayerPrefs.h"

#include <algorithm>

#include "core/log/Log.h"
#include "core/prefs/PreferenceStore.h"
#include "core/text/Utf16.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/coins/FormatError.h"

namespace qf {

Ref<VelmoxPlayerPrefs> VelmoxPlayerPrefs::me;

const std::vector<std::string>& VelmoxPlayerPrefs::codeTable() {
  // Fixed for good: stored balances are only readable with exactly these codes. Four characters
  // of a-z and 0-9 each, pairwise distinct, without "s" (the default separator) or "-".
  static const std::vector<std::string> table{
      "a-wqjy", "b-ywbo", "c-uhd1", "d-xufl", "e-hbmv", "f-apuu", "g-10n4", "h-y1pd", "i-qyrz",
      "j-on9j", "k-2dzb", "l-w80y", "m-g13w", "n-dhld", "o-tvn8", "p-aw9b", "q-ppyy", "r-82cj",
      "s-eqqa", "t-4qif", "u-pvx3", "v-4zde", "w-tok6", "x-1llt", "y-dd3w", "z-ezy1", "A-gtay",
      "B-mknv", "C-j1ex", "D-v2rf", "E-c159", "F-uup1", "G-9kfu", "H-u7ol", "I-2zym", "J-24bp",
      "K-agyi", "L-vxp8", "M-428b", "N-dg3l", "O-bc8r", "P-d1tm", "Q-a3tl", "R-lqzc", "S-kgaw",
      "T-jtgv", "U-6yxq", "V-yni0", "W-xkra", "X-5v0e", "Y-p02q", "Z-ttk4", "0-954x", "1-vuah",
      "2-eaka", "3-1au0", "4-l9ru", "5-fkbh", "6-3dex", "7-io5v", "8-je6t", "9-g038",
  };
  return table;
}

void VelmoxPlayerPrefs::describe(FieldVisitor& v) {
  v.field("separator", separator);
}

void VelmoxPlayerPrefs::create() {
  world().keepAcrossLoads(gameObject());
  me = this;
  definitions = codeTable();
}

void VelmoxPlayerPrefs::requireTable() const {
  if (definitions.empty()) {
    throw MissingReferenceError("VelmoxPlayerPrefs has no substitution table before its creation step");
  }
}

std::string VelmoxPlayerPrefs::CharEncrypt(char16_t c) const {
  requireTable();
  for (const std::string& entry : definitions) {
    const auto dash = entry.find('-');
    if (dash == 1 && static_cast<unsigned char>(entry[0]) == c) return entry.substr(dash + 1) + separator;
  }
  return toUtf8(c) + separator;
}

std::u16string VelmoxPlayerPrefs::decodePiece(std::u16string_view piece) const {
  for (const std::string& entry : definitions) {
    const auto dash = entry.find('-');
    if (dash == std::string::npos) continue;
    const std::string_view code = std::string_view(entry).substr(dash + 1);
    if (code.size() == piece.size() && std::equal(code.begin(), code.end(), piece.begin())) {
      return toUtf16(entry.substr(0, dash));
    }
  }
  return std::u16string(piece);
}

std::string VelmoxPlayerPrefs::CharDecrypt(const std::string& piece) const {
  requireTable();
  return toUtf8(decodePiece(toUtf16(piece)));
}

std::string VelmoxPlayerPrefs::Encrypt(const std::string& text) const {
  requireTable();
  std::string out;
  for (char16_t unit : toUtf16(text)) out += CharEncrypt(unit);
  return out;
}

void VelmoxPlayerPrefs::requireUsableSeparator() const {
  if (toUtf16(separator).size() != 1) {
    throw FormatError("the separator \"" + separator + "\" is not exactly one character");
  }
}

std::string VelmoxPlayerPrefs::Decrypt(const std::string& encoded) const {
  requireTable();
  requireUsableSeparator();
  const std::u16string sep = toUtf16(separator);
  // Decoded in code units and converted once at the end, so the two halves of a pair that were
  // stored as separate pieces join again.
  const std::u16string text = toUtf16(encoded);
  std::u16string out;
  std::size_t start = 0;
  std::size_t pieces = 0;
  while (true) {
    const std::size_t end = text.find(sep[0], start);
    const std::u16string_view piece = std::u16string_view(text).substr(
        start, end == std::u16string::npos ? std::u16string::npos : end - start);
    const std::u16string plain = decodePiece(piece);
    if (pieces++ < kLoggedPieces) log::info(toUtf8(plain));
    out += plain;
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  if (pieces > kLoggedPieces) {
    log::info("... and " + std::to_string(pieces - kLoggedPieces) + " more decoded pieces not shown");
  }
  return toUtf8(out);
}

void VelmoxPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  world().prefs().setString(Encrypt(key), Encrypt(value));
}

std::string VelmoxPlayerPrefs::GetString(const std::string& key) const {
  return Decrypt(world().prefs().getString(Encrypt(key)));
}

}  // namespace qf
