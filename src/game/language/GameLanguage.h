#pragma once
// The interface language for the whole run: English texts are the lookup keys; in Indonesian
// ("id") they are looked up in a fixed table. The chosen code is stored under "GameLanguage".
// One run-wide instance, reached via `gl`.

#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameLanguage : public Component {
 public:
  QF_COMPONENT(GameLanguage)

  /// The live instance, set at creation; empty before that and once its object is gone.
  static Ref<GameLanguage> gl;

  /// Preference key of the stored language code (a plain string entry).
  static constexpr const char* kPrefKey = "GameLanguage";
  /// What FindInDict answers for a text without a row.
  static constexpr const char* kUntranslated = "Untranslated";

  std::string currentLanguage = "en";         ///< "en", "id" or any other stored code
  std::map<std::string, std::string> langID;  ///< English -> Indonesian, built at creation

  void describe(FieldVisitor& v) override;
  /// Survives scene loads, publishes `gl`, reads (or first writes) the language, builds the table.
  void create() override;

  /// The text in the current language: translated only when the language is exactly "id".
  std::string Say(const std::string& english) const;
  /// The English text when the language is exactly "en", the Indonesian one otherwise.
  std::string SayIdEn(const std::string& indonesian, const std::string& english) const;
  /// The table's value for the text, or "Untranslated" (exact, case-sensitive keys).
  static std::string FindInDict(const std::map<std::string, std::string>& table, const std::string& english);
  /// Stores the code under "GameLanguage", then takes it as the current language.
  void Setlanguage(const std::string& code);
  /// Setlanguage("en").
  void ResetLanguage();
  /// Builds the Indonesian table into langID.
  void WordDefine();
};

}  // namespace qf
