// Keeps a chosen set of the model's fields and puts them back, however the work that changes them
// ends: one template for every command that tries things on the model and must leave the user's
// values as they were.
#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/data/data_model.h"

namespace avistrel {

// KeptFields<&DataModel::DietTable, &DataModel::TargetKind> kept(m); keeps the two fields now and
// writes them back when it goes (or when restore() is called, as often as needed).
template <auto... Fields>
class KeptFields {
  public:
    explicit KeptFields(DataModel& m) : m_(m), kept_(std::make_unique<Values>((m.*Fields)...)) {}
    ~KeptFields() { restore(); }
    KeptFields(const KeptFields&) = delete;
    KeptFields& operator=(const KeptFields&) = delete;

    void restore() {
        std::apply([this](const auto&... value) { ((m_.*Fields = value), ...); }, *kept_);
    }

    // The value a field held when it was kept.
    template <auto Field>
    const auto& kept() const {
        return std::get<indexOf<Field>()>(*kept_);
    }

  private:
    using Values = std::tuple<std::remove_cvref_t<decltype(std::declval<DataModel&>().*Fields)>...>;

    template <auto Field>
    static constexpr std::size_t indexOf() {
        constexpr bool same[] = {sameField<Field, Fields>()...};
        for (std::size_t i = 0; i < sizeof...(Fields); ++i)
            if (same[i]) return i;
        return sizeof...(Fields);
    }
    template <auto A, auto B>
    static constexpr bool sameField() {
        if constexpr (std::is_same_v<decltype(A), decltype(B)>)
            return A == B;
        else
            return false;
    }

    DataModel& m_;
    std::unique_ptr<Values> kept_;
};

}  // namespace avistrel
