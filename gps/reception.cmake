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

# The reaction to a decoded sentence, shared by the window and orvel-decode.
target_sources(orvel_core PRIVATE reception_rule.cpp reception_rule.h)
orvel_gtest(reception_rule_test tests/reception_rule_test.cpp)

# What the window tells the user about the received text.
target_sources(orvel_core PRIVATE reception_hints.cpp reception_hints.h)
orvel_gtest(reception_hints_test tests/reception_hints_test.cpp)
orvel_fuzzer(fuzz_reception_hints tests/fuzz_reception_hints.cpp)
orvel_gtest(multignss_logs_test tests/multignss_logs_test.cpp)

# The serial devices of the machine and the port links.
target_sources(orvel_platform PRIVATE serial_devices.cpp serial_devices.h)
orvel_gtest(serial_devices_test tests/serial_devices_test.cpp LIBS orvel_platform)
