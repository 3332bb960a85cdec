// The feed database of the test fixtures, its tables read as the import reads them.
#pragma once

#include <filesystem>

#include "core/matrix/feed_db_import.h"
#include "platform/jet/jet_database.h"

namespace avistrel::testing {

inline core::FeedDbTables feedDbFixtureTables() {
    platform::JetDatabase db(std::filesystem::path(AVISTREL_FIXTURE_DIR) / "feeddb.mdb");
    core::FeedDbTables t;
    t.ingredients = db.readTable("mst_IngredientHeader");
    t.nutrients = db.readTable("mst_Nutrients");
    t.specifications = db.readTable("mst_SpecHeader");
    t.specNutrients = db.readTable("SpecwithNuts");
    t.specIngredients = db.readTable("mst_SpecIngredientSpecification");
    t.nutrientValues = db.readTable("mst_IngredientNutValues");
    t.solution = db.readTable("mst_SolNutrientValue");
    return t;
}

}  // namespace avistrel::testing
