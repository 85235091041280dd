# Serial link and sentence reception: the receive-buffer framer (pure logic)
# and the serial port behind its platform interface.
target_sources(orvel_core PRIVATE sentence_framer.cpp sentence_framer.h)
target_sources(orvel_platform PRIVATE serial_link.h qt_serial_link.cpp qt_serial_link.h
                                      pseudo_terminal.h)
orvel_gtest(sentence_framer_test tests/sentence_framer_test.cpp)
orvel_fuzzer(fuzz_sentence_framer tests/fuzz_sentence_framer.cpp)
orvel_qtest(serial_link_test tests/serial_link_test.cpp)
if(BUILD_TESTING AND ORVEL_QT)
    add_executable(serial_probe tests/serial_probe.cpp)
    set_target_properties(serial_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVEL_TEST_BIN_DIR})
    target_link_libraries(serial_probe PRIVATE orvel_platform)
    add_dependencies(serial_link_test serial_probe)
endif()
