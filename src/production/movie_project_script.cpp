/*
 * Lets the player build a five-word sentence and grades it against the movie's genre. LoadWords
 * turns the word table into four lists; the project stores a position per slot, and WordIn turns
 * that into a word. currentWordSelected is the slot being edited: the arrows move it and rebuild
 * the list, while SelectWord stores a pick and only re-marks the rows. Both paths end in
 * UpdateScriptText, which writes the sentence to the label and the project and, once a genre is
 * set, has UpdateRating grade and save.
 */
#include "production/movie_project_script.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include "state/config_tables.h"
#include "state/csv_reader.h"
#include "state/data_manager.h"
#include "state/table_error.h"

namespace kt {

namespace {

constexpr int kListColumns = 4;  // word~genre pairs: adjectives, subjects, verbs, objects

constexpr const char* kNoGrade = "?";

const char* const kEditMarkUp = kScriptEditMarkUp;
const char* const kEditEnd = kScriptEditEnd;
const char* const kSlotNames[kScriptWords] = {"adjective", "hero", "action", "adjective", "object"};
const char* const kRowSprite = "ui/row";
const char* const kChosenRowSprite = "ui/row_selected";

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, so each char passes through
  // unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace

MovieProjectScript::WordLists MovieProjectScript::LoadWords(std::string_view text,
                                                            std::string_view table) {
  const CsvGrid grid = CSVReader::SplitFile(text);
  WordLists lists;
  std::vector<ScriptWord>* target[kListColumns] = {&lists.adjectives, &lists.subjects, &lists.verbs,
                                                   &lists.objects};
  for (int line = 1; line <= grid.Height() - 2; ++line) {
    for (int pair = 0; pair < kListColumns; ++pair) {
      // Pair p sits in columns 2p and 2p + 1, so the verbs (pair 2) come from columns 4 and 5. A
      // blank word skips the pair before its genre is read, which lets the lists differ in length.
      const std::optional<std::string> word = grid.Cell(2 * pair, line);
      if (!word || word->empty()) continue;
      const int32_t genre = ReadInt32Cell(grid, 2 * pair + 1, line, table);
      if (genre < static_cast<int>(MovieGenre::NONE) || genre >= kGenreCount)
        throw TableError(std::string(table) + ": line " + std::to_string(line) + ", column " +
                         std::to_string(2 * pair + 1) + ": genre " + std::to_string(genre) +
                         " is not -1 to 8");
      target[pair]->push_back({*word, static_cast<MovieGenre>(genre)});
    }
  }
  const char* const names[kListColumns] = {"adjectives", "subjects", "verbs", "objects"};
  // WordIn falls back to the first word of a list, so an empty list has to be refused here.
  for (int pair = 0; pair < kListColumns; ++pair)
    if (target[pair]->empty())
      throw TableError(std::string(table) + ": no " + names[pair] + " (a script needs one)");
  return lists;
}

int MovieProjectScript::WordPoints(MovieGenre word, MovieGenre genre, const QualityConfig& rules) {
  // Tested first, so a word of no genre earns the neutral points even when the movie has no genre
  // either.
  if (word == MovieGenre::NONE) return rules.scriptNeutralPoints;
  return word == genre ? rules.scriptGenrePoints : rules.scriptOtherPoints;
}

std::string MovieProjectScript::GradeOf(int total, const QualityConfig& rules) {
  return GradeFor(rules.scriptGrades, total);
}

const std::vector<MovieProjectScript::ScriptWord>& MovieProjectScript::ListOf(
    const WordLists& lists, int slot) {
  switch (slot) {
    case 1:
      return lists.subjects;
    case 2:
      return lists.verbs;
    case 4:
      return lists.objects;
    // Slots 0 and 3, and also a number outside 0 to 4.
    default:
      return lists.adjectives;
  }
}

MovieProjectScript::MovieProjectScript(DataManager& data, WordLists lists,
                                       const MovieProjectScriptObjects& o)
    : ShownWatcher(Required(o.panel, "panel")),
      scriptDisplay(&Required(o.scriptDisplay, "script label")),
      currentlySelectedWord(&Required(o.currentlySelectedWord, "word label")),
      slotLabel(&Required(o.slotLabel, "slot label")),
      ratingDisplay(&Required(o.ratingDisplay, "grade label")),
      wordContainer(&Required(o.wordContainer, "word list")),
      words(std::move(lists)),
      createdWords(*wordContainer, *o.wordTemplate),
      data_(data),
      wordList_(&Required(o.wordList, "word scroll view")) {
  taps_.push_back(Required(o.nextWord, "next arrow").OnTap([this] { NextWord(); }));
  taps_.push_back(Required(o.lastWord, "previous arrow").OnTap([this] { LastWord(); }));
}

MovieProjectData& MovieProjectScript::Project() const {
  const ProjectPtr& project = data_.world.Player().currentProject;
  if (!project || !project->movie) throw std::logic_error("the player has no movie project");
  return *project;
}

// The result refers into words and is valid only while those lists stay unchanged. A script of
// three entries gives position 0 for slots 3 and 4.
const MovieProjectScript::ScriptWord& MovieProjectScript::WordIn(int slot) const {
  const std::vector<ScriptWord>& list = ListOf(words, slot);
  const std::vector<int32_t>& script = Project().script;
  const int32_t at =
      static_cast<size_t>(slot) < script.size() ? script[static_cast<size_t>(slot)] : 0;
  return at >= 0 && static_cast<size_t>(at) < list.size() ? list[static_cast<size_t>(at)] : list[0];
}

void MovieProjectScript::OnShown() {
  MovieProjectData& project = Project();
  // A damaged save may hold another length or positions past a list; those read as the first
  // word, and so are stored, so that what the screen shows is what the project holds.
  project.script.resize(kScriptWords, 0);
  for (int slot = 0; slot < kScriptWords; ++slot) {
    int32_t& at = project.script[static_cast<size_t>(slot)];
    if (at < 0 || static_cast<size_t>(at) >= ListOf(words, slot).size()) at = 0;
  }
  // UpdateScriptText does not grade without a genre, so the placeholder is set here; otherwise an
  // earlier letter would stay on the label.
  if (project.movie->genre == MovieGenre::NONE) ratingDisplay->GetText().text = kNoGrade;
  UpdateScriptText();
  UpdateWordList();
}

void MovieProjectScript::UpdateScriptText() {
  std::string sentence;
  for (int slot = 0; slot < kScriptWords; ++slot) {
    const std::string& raw = WordIn(slot).word;
    // Slot 0 has only its first letter changed, the others are lowered throughout. With slot 1
    // being edited, the words brave, Hero, Saves, old and city give Brave, then hero inside the
    // markup, then saves old city and the full stop.
    const std::string word = slot == 0 ? Capitalised(raw) : Lower(raw);
    const bool last = slot == kScriptWords - 1;
    const std::string after = last ? "." : " ";
    if (slot != currentWordSelected)
      sentence += word + after;
    else if (slot == 2)  // the verb keeps its space inside the colour
      sentence += kEditMarkUp + word + after + kEditEnd;
    else
      sentence += kEditMarkUp + word + kEditEnd + after;
  }
  scriptDisplay->GetText().text = sentence;
  // The project gets the same string as the label, edit markup included.
  Project().fullScriptText = sentence;
  if (Project().movie->genre != MovieGenre::NONE) UpdateRating();
}

void MovieProjectScript::UpdateRating() {
  const MovieGenre genre = Project().movie->genre;
  int total = 0;
  const QualityConfig& rules = data_.world.tables.quality;
  // Two words of the movie's genre, two neutral ones and one other add up to 2 x scriptGenrePoints
  // + 2 x scriptNeutralPoints + scriptOtherPoints.
  for (int slot = 0; slot < kScriptWords; ++slot)
    total += WordPoints(WordIn(slot).genre, genre, rules);
  const std::string grade = GradeOf(total, rules);
  ratingDisplay->GetText().text = grade;
  Project().scriptRating = grade;
  data_.SaveState();
}

void MovieProjectScript::UpdateWordList() {
  const std::vector<ScriptWord>& list = ListOf(words, currentWordSelected);
  // The former slot's rows go first. New ones are added in list order, so a row's index is the
  // position SelectWord stores.
  createdWords.Clear();
  for (size_t i = 0; i < list.size(); ++i) {
    SelectScriptWord& row =
        createdWords.Add(static_cast<int>(i), [this](int index) { SelectWord(index); });
    row.wordLabel->GetText().text = Lower(list[i].word);
  }
  ScrollToTop(*wordList_);
  currentlySelectedWord->GetText().text = Lower(WordIn(currentWordSelected).word);
  slotLabel->GetText().text = "Word " + std::to_string(currentWordSelected + 1) + " of " +
                              std::to_string(kScriptWords) + ": " + kSlotNames[currentWordSelected];
  MarkSelectedRow();
}

// Compares positions, not text, so it needs createdWords to hold the rows of the current slot's
// list.
void MovieProjectScript::MarkSelectedRow() {
  const std::vector<int32_t>& script = Project().script;
  const size_t slot = static_cast<size_t>(currentWordSelected);
  const int32_t chosen = slot < script.size() ? script[slot] : 0;
  for (size_t i = 0; i < createdWords.size(); ++i)
    createdWords[i].row->GetImage().sprite =
        static_cast<int32_t>(i) == chosen ? kChosenRowSprite : kRowSprite;
}

void MovieProjectScript::NextWord() {
  // Wraps around: slot 4 is followed by slot 0.
  currentWordSelected = currentWordSelected == kScriptWords - 1 ? 0 : currentWordSelected + 1;
  UpdateWordList();
  UpdateScriptText();
}

void MovieProjectScript::LastWord() {
  currentWordSelected = currentWordSelected == 0 ? kScriptWords - 1 : currentWordSelected - 1;
  UpdateWordList();
  UpdateScriptText();
}

void MovieProjectScript::SelectWord(int wordIndex) {
  const std::vector<ScriptWord>& list = ListOf(words, currentWordSelected);
  if (wordIndex < 0 || static_cast<size_t>(wordIndex) >= list.size()) return;  // rows only
  Project().script.resize(kScriptWords, 0);
  Project().script[static_cast<size_t>(currentWordSelected)] = wordIndex;
  // Without a genre UpdateRating is not reached, so the pick is saved here.
  data_.SaveState();
  currentlySelectedWord->GetText().text = Lower(list[static_cast<size_t>(wordIndex)].word);
  // Marking the rows again instead of rebuilding them keeps the list where the player has scrolled
  // it.
  MarkSelectedRow();
  UpdateScriptText();
}

}  // namespace kt
