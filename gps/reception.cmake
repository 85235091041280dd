# Serial link and sentence reception: the receive-buffer framer (pure logic)
# and the serial port behind its platform interface.
target_sources(orvel_core PRIVATE sentence_framer.cpp sentence_framer.h)
target_sources(orvel_platform PRIVATE serial_link.h qt_serial_link.cpp qt_serial_link.h)
orvel_gtest(sentence_framer_test tests/sentence_framer_test.cpp)
orvel_fuzzer(fuzz_sentence_framer tests/fuzz_sentence_framer.cpp)
