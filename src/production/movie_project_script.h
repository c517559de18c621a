#pragma once
// The script step: a one-sentence story of five words (adjective, subject, verb, adjective,
// object), each picked from its list. Words belong to a genre or to none; how well they suit
// the movie's genre gives the script grade, "A" to "F".
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"
#include "production/select_script_word.h"
#include "shell/screen_list.h"
#include "state/game_data.h"
#include "state/table_files.h"

namespace kt {

struct QualityConfig;

class DataManager;

inline constexpr const char* kScriptWordTablePath = kScriptWordTable;

struct MovieProjectScriptObjects {
  UiObject* panel = nullptr;
  UiObject* scriptDisplay = nullptr;
  UiObject* currentlySelectedWord = nullptr;
  UiObject* slotLabel = nullptr;  // which of the five words is being edited
  UiObject* ratingDisplay = nullptr;
  UiObject* wordList = nullptr;       // the scroll view
  UiObject* wordContainer = nullptr;  // its content
  const UiObject* wordTemplate = nullptr;
  UiObject* nextWord = nullptr;  // "NextWord"
  UiObject* lastWord = nullptr;  // "LastWord"
};

class MovieProjectScript : public ShownWatcher {
 public:
  struct ScriptWord {
    std::string word;
    MovieGenre genre = MovieGenre::NONE;  // NONE suits every genre alike
  };
  struct WordLists {
    std::vector<ScriptWord> adjectives, subjects, verbs, objects;
  };

  // The four lists of the word table (tilde dialect: a heading line, then up to four
  // word~genre pairs a line). TableError naming `table` for a genre that is no number or not
  // a genre, or for a list left empty.
  static WordLists LoadWords(std::string_view tableText, std::string_view table = "wordList");
  // Points of one word for a movie of `genre`, and the letter of a five-word total.
  static int WordPoints(MovieGenre word, MovieGenre genre, const QualityConfig& rules);
  static std::string GradeOf(int total, const QualityConfig& rules);
  // The list of slot 0 to 4 (slots 0 and 3 share the adjectives).
  static const std::vector<ScriptWord>& ListOf(const WordLists& lists, int slot);

  MovieProjectScript(DataManager& data, WordLists lists, const MovieProjectScriptObjects& objects);
  MovieProjectScript(const MovieProjectScript&) = delete;
  MovieProjectScript& operator=(const MovieProjectScript&) = delete;

  void OnShown() override;
  void UpdateScriptText();
  void UpdateWordList();
  void UpdateRating();
  void NextWord();
  void LastWord();
  void SelectWord(int wordIndex);

  UiObject* scriptDisplay;
  UiObject* currentlySelectedWord;
  UiObject* slotLabel;
  UiObject* ratingDisplay;
  UiObject* wordContainer;
  WordLists words;
  int currentWordSelected = 0;
  ItemList<SelectScriptWord> createdWords;

 private:
  MovieProjectData& Project() const;
  // The word a slot holds; a position outside its list (a damaged save) reads as the first.
  const ScriptWord& WordIn(int slot) const;
  void MarkSelectedRow();

  DataManager& data_;
  UiObject* wordList_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
