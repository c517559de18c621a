/*
 * Describes each saved record to generic code: a class name through SavedClass, and its members
 * through an overload of Fields. Fields calls the visitor once per member with the saved name and
 * a reference to the member, so a visitor can read the value or overwrite it in place. It does not
 * go down into nested records; a visitor that wants their members calls Fields on them itself. The
 * visitor is taken by non-const reference, so it must be a named object and may keep state between
 * calls.
 */
#pragma once
// The field list of every saved record, in declaration order, under its saved name. The same
// list builds the class layouts, writes and reads (save_format.cpp), so a field cannot be
// written and forgotten on reading. Add new fields at the end of their record.
#include "state/game_data.h"

namespace kt {

// Declared without a body, so asking for the name of a record that has no entry below fails to
// compile.
template <class R>
struct SavedClass;

// Defines one specialization; the caller supplies the closing semicolon.
#define KT_SAVED_CLASS(Type, Name)            \
  template <>                                 \
  struct SavedClass<Type> {                   \
    static constexpr const char* name = Name; \
  }

KT_SAVED_CLASS(GameData, "GameData");
// The plus sign is how .NET writes the name of a class nested in another.
KT_SAVED_CLASS(TutorialData, "GameData+TutorialData");
KT_SAVED_CLASS(PlayerData, "PlayerData");
KT_SAVED_CLASS(TheatreData, "TheatreData");
KT_SAVED_CLASS(Statistics, "TheatreData+Statistics");
KT_SAVED_CLASS(MovieData, "MovieData");
KT_SAVED_CLASS(Marketing, "MovieData+Marketing");
KT_SAVED_CLASS(MovieProjectData, "MovieProjectData");
KT_SAVED_CLASS(CrewMember, "CrewMember");
KT_SAVED_CLASS(AdData, "AdData");
KT_SAVED_CLASS(FoodData, "FoodData");
KT_SAVED_CLASS(CompanyData, "CompanyData");
KT_SAVED_CLASS(SalesData, "SalesData");
#undef KT_SAVED_CLASS

template <class V>
void Fields(V& v, GameData& r) {
  v("player", r.player);
  v("time", r.time);
  v("lastUpdate", r.lastUpdate);
  v("availableMovies", r.availableMovies);
  v("availableClassics", r.availableClassics);
  v("highestAdID", r.highestAdID);
  v("lastHypeEvent", r.lastHypeEvent);
  v("classicIndex", r.classicIndex);
  v("highestClassicID", r.highestClassicID);
  // Held by value, so a visitor gets the record itself rather than a pointer that could be null.
  v("tutorial", r.tutorial);
  v("nextPaymentEvent", r.nextPaymentEvent);
  v("paymentEventSeen", r.paymentEventSeen);
}

template <class V>
void Fields(V& v, TutorialData& r) {
  v("baseTutorialIndex", r.baseTutorialIndex);
  v("panelTutorialShown", r.panelTutorialShown);
}

template <class V>
void Fields(V& v, PlayerData& r) {
  v("money", r.money);
  v("theatres", r.theatres);
  v("boughtMovies", r.boughtMovies);
  v("archivedMovies", r.archivedMovies);
  // A project's movie can be the same object as an entry of boughtMovies. A visitor that follows
  // pointers then meets it twice, and a reader has to join the two again.
  v("currentProject", r.currentProject);
  v("movieProjectArchive", r.movieProjectArchive);
  v("ads", r.ads);
  v("food", r.food);
  v("unlockedMarket", r.unlockedMarket);
  v("company", r.company);
  v("countMovieProjectID", r.countMovieProjectID);
  v("sales", r.sales);
  v("awardCount", r.awardCount);
  v("timeMachineStampLow", r.timeMachineStampLow);
  v("timeMachineStampHigh", r.timeMachineStampHigh);
  v("timeMachineStampUltra", r.timeMachineStampUltra);
}

template <class V>
void Fields(V& v, TheatreData& r) {
  v("ID", r.ID);
  v("nrSeats", r.nrSeats);
  // -1 means that no movie is shown.
  v("shownMovieID", r.shownMovieID);
  v("plannedMovieID", r.plannedMovieID);
  // One price per show slot, indexed by the slot number.
  v("ticketPrices", r.ticketPrices);
  v("stats", r.stats);
  v("theatreName", r.theatreName);
  // -1 means that no ad runs.
  v("shownAdID", r.shownAdID);
  // Holds the index values of upgrade items, not positions in the config list.
  v("boughtUpgrades", r.boughtUpgrades);
  // Ticket, food and ad income are all added here, and the theatre's level is computed from it.
  v("totalRevenue", r.totalRevenue);
  v("lastFill", r.lastFill);
  v("lastModernization", r.lastModernization);
  v("modLevel", r.modLevel);
}

template <class V>
void Fields(V& v, Statistics& r) {
  // Rows are show slots and columns are days, with column 0 the newest. The per-day lists that
  // follow also start with the current day.
  v("fillHistory", r.fillHistory);
  v("ticketRevenueHistory", r.ticketRevenueHistory);
  v("foodRevenueHistory", r.foodRevenueHistory);
  v("adRevenueHistory", r.adRevenueHistory);
  v("ticketsSold", r.ticketsSold);
  v("foodItemsSold", r.foodItemsSold);
}

template <class V>
void Fields(V& v, MovieData& r) {
  v("ID", r.ID);
  v("movieTitle", r.movieTitle);
  v("movieYear", r.movieYear);
  v("grossing", r.grossing);
  v("genre", r.genre);
  v("playerMovie", r.playerMovie);
  v("releaseTime", r.releaseTime);
  v("hypeFactor", r.hypeFactor);
  v("hypeBonus", r.hypeBonus);
  v("rating", r.rating);
  v("moviePrice", r.moviePrice);
  // Shows add their ticket income here, without food or ads.
  v("revenueMade", r.revenueMade);
  v("marketing", r.marketing);
  v("isClassic", r.isClassic);
}

template <class V>
void Fields(V& v, Marketing& r) {
  v("marketingType", r.marketingType);
  v("marketingEndDate", r.marketingEndDate);
  v("marketingBonus", r.marketingBonus);
}

template <class V>
void Fields(V& v, MovieProjectData& r) {
  v("ID", r.ID);
  // May be null; the JSON reader allows a project without a movie.
  v("movie", r.movie);
  v("script", r.script);
  v("scriptRating", r.scriptRating);
  v("fullScriptText", r.fullScriptText);
  v("actorCandidates", r.actorCandidates);
  v("directorCandidates", r.directorCandidates);
  v("role1", r.role1);
  v("role2", r.role2);
  v("director", r.director);
  v("crewFitRating", r.crewFitRating);
  v("budgets", r.budgets);
  v("budgetNumbers", r.budgetNumbers);
  v("qualityFactor", r.qualityFactor);
  v("finalBudget", r.finalBudget);
  v("totalLicensingFees", r.totalLicensingFees);
  v("allTimeLicensingFees", r.allTimeLicensingFees);
  v("wonAwards", r.wonAwards);
}

template <class V>
void Fields(V& v, CrewMember& r) {
  v("crewName", r.crewName);
  v("headSprite", r.headSprite);
  v("hairSprite", r.hairSprite);
  v("faceSprite", r.faceSprite);
  v("hairColor", r.hairColor);
  v("skinColor", r.skinColor);
  v("skills", r.skills);
  v("salary", r.salary);
  v("male", r.male);
}

template <class V>
void Fields(V& v, AdData& r) {
  v("ID", r.ID);
  v("endTime", r.endTime);
  v("revPerShowing", r.revPerShowing);
  // A show that sells fewer seats than this earns nothing from the ad.
  v("minSeats", r.minSeats);
  v("companyID", r.companyID);
}

template <class V>
void Fields(V& v, FoodData& r) {
  v("storageCapacity", r.storageCapacity);
  // Runs parallel to foodSellingPrice and to the food items of the config: the same index means
  // the same item in all three.
  v("foodAvailable", r.foodAvailable);
  // Prices per item in cents; sales are converted to whole money units when booked.
  v("foodSellingPrice", r.foodSellingPrice);
}

template <class V>
void Fields(V& v, CompanyData& r) {
  v("companyName", r.companyName);
  v("allTimeRevenue", r.allTimeRevenue);
  v("reputation", r.reputation);
  v("logoID", r.logoID);
}

template <class V>
void Fields(V& v, SalesData& r) {
  v("countryBoni", r.countryBoni);
  v("countryRevenueHistory", r.countryRevenueHistory);
}

}  // namespace kt
