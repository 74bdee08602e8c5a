// The 33 drum beats as the package names them, written out for the tests
// rather than read from the programs' own table, so a wrong table shows.
#pragma once

#include <array>

inline constexpr std::array<const char*, 33> kDrumBeatsInPackage = {
    "Halfs - Punk (1 & 3).sbd",
    "Off-Beat Ride Bell.sbd",
    "Off-Beat Hi-Hat.sbd",
    "Off-Beat Hi-Hat - 2 Bass.sbd",
    "Jazz - Ride.sbd",
    "Jazz - Hi-Hat.sbd",
    "Halfs - Punk (2 & 4).sbd",
    "4ths Basic - 2 Bass.sbd",
    "Blues Rock.sbd",
    "16ths Off-Beat Snare.sbd",
    "16ths Double Bass.sbd",
    "16ths Basic.sbd",
    "16ths Basic - Off-Beat.sbd",
    "16ths Basic - Alternating.sbd",
    "16ths Basic - 3 Bass.sbd",
    "16ths Basic - 2 Snare.sbd",
    "16ths Basic - 2 Bass.sbd",
    "8ths Punk.sbd",
    "8ths Off-Beat Snare.sbd",
    "8ths Double Bass.sbd",
    "8ths Basic.sbd",
    "8ths Basic - Off-Beat.sbd",
    "8ths Basic - Alternating.sbd",
    "8ths Basic - 3 Bass.sbd",
    "8ths Basic - 2 Snare.sbd",
    "8ths Basic - 2 Bass.sbd",
    "4ths Punk.sbd",
    "4ths Fast Punk.sbd",
    "4ths Fast Punk Alternating.sbd",
    "4ths Basic.sbd",
    "4ths Basic - Alternating.sbd",
    "4ths Basic - 3 Bass.sbd",
    "4ths Basic - 2 Snare.sbd",
};
