// NMEA module: decoders and text helpers.
