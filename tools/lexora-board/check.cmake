# Runs lexora-board on small requests and checks exit status, standard output and standard error.
# Usage: cmake -DTOOL=<path to lexora-board> -P check.cmake

set(failures 0)

# expect(<name> <request JSON or "-"> <exit status> <stdout regex> <stderr regex> [tool args...])
function(expect name request status out_regex err_regex)
    set(file "${CMAKE_CURRENT_BINARY_DIR}/board_tool_${name}.json")
    file(WRITE "${file}" "${request}")
    if(ARGN STREQUAL "stdin")
        execute_process(COMMAND "${TOOL}" INPUT_FILE "${file}"
                        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    else()
        execute_process(COMMAND "${TOOL}" "${file}" ${ARGN}
                        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    endif()
    set(problems "")
    if(NOT rc STREQUAL "${status}")
        string(APPEND problems " exit status ${rc}, expected ${status};")
    endif()
    if(NOT out MATCHES "${out_regex}")
        string(APPEND problems " stdout does not match [${out_regex}];")
    endif()
    if(NOT err MATCHES "${err_regex}")
        string(APPEND problems " stderr does not match [${err_regex}];")
    endif()
    if(problems)
        message("FAIL ${name}:${problems}\n--- stdout:\n${out}--- stderr:\n${err}")
        math(EXPR n "${failures} + 1")
        set(failures ${n} PARENT_SCOPE)
    else()
        message("ok   ${name}")
    endif()
endfunction()

set(good [[{"rowSize": 8, "columnSize": 7, "words": ["ice cream", "owl"], "filterWords": ["zz"], "seed": 3}]])

expect(board "${good}" 0
       "^{\n  \"rowSize\": 8,\n  \"columnSize\": 7,\n  \"boardCharacters\": \\[.*\"usedWords\": \\[[^]]*\"ice cream\".*\"usedQuestions\": \\[\\],.*\"word\": \"icecream\".*\"stats\": {\n    \"attempts\": 1,\n    \"elapsedMicroseconds\": [0-9]+,\n    \"wordsPlaced\": 2,\n    \"wordsAsked\": 2\n  }\n}\n$"
       "^$")
expect(board_from_stdin "${good}" 0 "\"boardCharacters\": \\[" "^$" stdin)
expect(tutorial [[{"rowSize": 5, "columnSize": 5, "words": ["apple"], "tutorial": true}]] 0
       "\"word\": \"apple\",\n +\"startingPosition\": {\n +\"row\": 0,\n +\"col\": 0\n +},\n +\"verticalDirection\": 0,\n +\"horizontalDirection\": 1"
       "^$")
expect(quiz [[{"rowSize": 5, "columnSize": 5, "modeName": "Quiz", "algoTimeoutInMilliseconds": 20, "words": ["cat", "giraffes"],
              "words_question": ["Which pet purrs?", "Tallest animal?"]}]] 0
       "\"usedQuestions\": \\[[^]]*\"Which pet purrs\\?\"[^]]*\\]" "^$")
expect(no_board [[{"rowSize": 1, "columnSize": 3, "words": ["xy"], "randomCharacters": ""}]] 1
       "^null\n$"
       "^\\[WordSearch\\] A random character could not be placed because all letters in the randomCharacters list create a word in filterWords.\n$")
expect(repeated_warning [[{"rowSize": 3, "columnSize": 3, "words": ["", "cat"], "algoTimeoutInMilliseconds": 5}]] 0
       "\"wordsPlaced\": 1"
       "^\\[WordSearch\\] One of the words is an empty string.( \\([0-9]+ times\\))?\n$")
expect(repeat "${good}" 0
       "\"boards\": 25,.*\"medianMicroseconds\": [0-9.]+,.*\"p99Microseconds\": [0-9.]+,.*\"allPlacedShare\": 1\\.0"
       "^$" --repeat 25)
expect(bad_json [[{"rowSize": 3,]] 2 "^$" "^lexora-board: the request is not valid JSON: .*\n$")
expect(bad_size [[{"rowSize": 0, "columnSize": 3}]] 2 "^$"
       "^lexora-board: field \"rowSize\" must be an integer from 1 to 1000\n$")
expect(missing_size [[{"rowSize": 4}]] 2 "^$" "^lexora-board: field \"columnSize\" is missing\n$")
expect(bad_word [[{"rowSize": 4, "columnSize": 4, "words": ["cat", 7]}]] 2 "^$"
       "^lexora-board: field \"words\\[1\\]\" must be a string\n$")
expect(unknown_field [[{"rowSize": 4, "columnSize": 4, "word": ["cat"]}]] 2 "^$"
       "^lexora-board: unknown field \"word\"\n$")
expect(beyond_plane_zero "{\"rowSize\": 4, \"columnSize\": 4, \"words\": [\"\\ud83d\\ude00\"]}" 2 "^$"
       "^lexora-board: field \"words\\[0\\]\" holds a character beyond U\\+FFFF, which no cell can hold\n$")
expect(quiz_without_questions [[{"rowSize": 4, "columnSize": 4, "modeName": "Quiz", "words": ["cat"]}]] 2
       "^$" "^lexora-board: field \"words_question\" must hold a question for each of the 1 words in Quiz mode\n$")
expect(bad_repeat "${good}" 2 "^$" "^lexora-board: --repeat needs a count from 1 to 10000000, not \"0\"\n$"
       --repeat 0)

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} board tool case(s) failed")
endif()
