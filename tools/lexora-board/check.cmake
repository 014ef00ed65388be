# Runs lexora-board on small requests and checks exit status, standard output and standard error.
# Usage: cmake -DTOOL=<path to lexora-board> -P check.cmake

set(failures 0)

# expect(<name> <request JSON> <exit status> <stdout regex> <stderr regex> [tool args...]): the
# request is written to a file and given as the first argument ("stdin" instead of args: piped).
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

# run(<name> <exit status> <stdout regex> <stderr regex> [tool args...]): the arguments as given.
function(run name status out_regex err_regex)
    execute_process(COMMAND "${TOOL}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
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
       "^lexora-board: field \"rowSize\" must be an integer from 1 to 50\n$")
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

# Bounds: what no game board needs is refused at once instead of keeping the tool busy for minutes.
expect(huge_board [[{"rowSize": 1000, "columnSize": 5, "algoTimeoutInMilliseconds": 0}]] 2 "^$"
       "^lexora-board: field \"rowSize\" must be an integer from 1 to 50\n$")
expect(long_budget [[{"rowSize": 5, "columnSize": 5, "algoTimeoutInMilliseconds": 10001}]] 2 "^$"
       "^lexora-board: field \"algoTimeoutInMilliseconds\" must be an integer from 0 to 10000\n$")
string(REPEAT "a" 51 long_word)
expect(long_word "{\"rowSize\": 50, \"columnSize\": 50, \"words\": [\"cat\", \"${long_word}\"]}" 2 "^$"
       "^lexora-board: field \"words\\[1\\]\" is 51 characters long; at most 50 are allowed\n$")
string(REPEAT "\"cat\"," 200 many_words)
expect(many_words "{\"rowSize\": 5, \"columnSize\": 5, \"words\": [${many_words} \"owl\"]}" 2 "^$"
       "^lexora-board: field \"words\" holds 201 entries; at most 200 are allowed\n$")
string(REPEAT "\"zz\"," 1000 many_filters)
expect(many_filters "{\"rowSize\": 5, \"columnSize\": 5, \"filterWords\": [${many_filters} \"zz\"]}" 2 "^$"
       "^lexora-board: field \"filterWords\" holds 1001 entries; at most 1000 are allowed\n$")
string(REPEAT "x" 1025 big_alphabet)
expect(big_alphabet "{\"rowSize\": 5, \"columnSize\": 5, \"randomCharacters\": \"${big_alphabet}\"}" 2 "^$"
       "^lexora-board: field \"randomCharacters\" is 1025 characters long; at most 1024 are allowed\n$")
# The largest request allowed still makes its board.
string(REPEAT "x" 1024 largest_alphabet)
string(REPEAT "abcdefghij" 5 fifty)
string(REPEAT "\"${fifty}\"," 199 at_limit_words)
string(REPEAT "\"qzqzqzqzqz\"," 999 at_limit_filters)
expect(at_limits "{\"rowSize\": 50, \"columnSize\": 50, \"algoTimeoutInMilliseconds\": 0, \"seed\": 9, \"words\": [${at_limit_words} \"owl\"], \"filterWords\": [${at_limit_filters} \"zq\"], \"randomCharacters\": \"${largest_alphabet}\"}" 0
       "\"wordsAsked\": 200\n" "^$")

# Letters must be printable: a NUL or an escape sequence would stand in the grid.
expect(nul_letter [[{"rowSize": 3, "columnSize": 3, "randomCharacters": "ab\u0000"}]] 2 "^$"
       "^lexora-board: field \"randomCharacters\" holds the control character U\\+0000 at character 3; only printable characters are allowed\n$")
expect(escape_in_word [[{"rowSize": 3, "columnSize": 3, "words": ["\u001b[2J"]}]] 2 "^$"
       "^lexora-board: field \"words\\[0\\]\" holds the control character U\\+001B at character 1; only printable characters are allowed\n$")

# Counts are plain digits.
foreach(count " 5" "+3" "5 " "0x10" "1e3" "-1")
    string(REGEX REPLACE "([+.*])" "\\\\\\1" pattern "${count}")
    run("repeat_[${count}]" 2 "^$" "^lexora-board: --repeat needs a count from 1 to 10000000, not \"${pattern}\"\n$"
        --repeat "${count}")
endforeach()
run(threads_without_repeat 2 "^$" "^lexora-board: --threads needs --repeat\n$" --threads 2)
run(threads_zero 2 "^$" "^lexora-board: --threads needs a count from 1 to 256, not \"0\"\n$" --repeat 3 --threads 0)

# Reading the request: a directory and a missing file are named; an endless input is cut off.
run(directory 2 "^$" "^lexora-board: cannot read \"[^\n]*\": it is a directory\n$" "${CMAKE_CURRENT_BINARY_DIR}")
run(missing_file 2 "^$" "^lexora-board: cannot read \"no-such-request.json\": No such file or directory\n$"
    no-such-request.json)
string(REPEAT " " 1048577 padding)
expect(oversized "{${padding}}" 2 "^$" "^lexora-board: the request \"[^\n]*\" is larger than 1 MiB\n$")

# Parser trouble in our words, and nothing unprintable echoed back.
expect(huge_number [[{"rowSize": 1e400, "columnSize": 3}]] 2 "^$"
       "^lexora-board: the request holds a number too large to read \\(number overflow parsing '1e400'\\)\n$")
string(ASCII 255 byte_ff)
string(ASCII 27 escape)
expect(invalid_byte "{\"rowSize\": 3, \"columnSize\": 3, \"words\": [\"${byte_ff}\"]}" 2 "^$"
       "^lexora-board: the request is not valid JSON: [^\n]*ill-formed UTF-8 byte; last read: '\\\\\"\\\\xFF'\n$")
run(invalid_byte_argument 2 "^$" "^lexora-board: unexpected argument \"--\\\\xFF\\\\u001B\"\n$" "--${byte_ff}${escape}")
expect(escape_in_field_name [[{"rowSize": 3, "columnSize": 3, "\u001b[2J": 1}]] 2 "^$"
       "^lexora-board: unknown field \"\\\\u001B\\[2J\"\n$")

# With --repeat a board that cannot be made fails the run just as without it; --threads adds the
# rate and makes the same boards.
set(no_filler [[{"rowSize": 1, "columnSize": 3, "words": ["xy"], "randomCharacters": "", "algoTimeoutInMilliseconds": 0, "seed": 4}]])
expect(repeat_failed "${no_filler}" 1 "^null\n$"
       "^\\[WordSearch\\] A random character could not be placed because all letters in the randomCharacters list create a word in filterWords. \\(3 times\\)\nlexora-board: 3 of 3 boards could not be made\n$"
       --repeat 3)
expect(repeat_failed_threads "${no_filler}" 1 "^null\n$" "lexora-board: 4 of 4 boards could not be made\n$"
       --repeat 4 --threads 3)
expect(threads "${good}" 0
       "\"boards\": 40,.*\"allPlacedShare\": 1\\.0,.*\"threads\": 3,\n  \"wallSeconds\": [0-9.e-]+,\n  \"boardsPerSecond\": [0-9.e+]+\n}\n$"
       "^$" --repeat 40 --threads 3)

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} board tool case(s) failed")
endif()
