#pragma once

namespace halvista {

// The order in which a common programme plays its tracks; stored as one digit.
enum class PlayOrder {
    MainOnly = 0,       // "无辅曲"
    SecondaryFirst = 1, // "先辅曲，后主曲"
    MainFirst = 2,      // "先主曲，后辅曲"
};

} // namespace halvista
