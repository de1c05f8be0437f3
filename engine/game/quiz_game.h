#pragma once
// One round of the quiz: the questions with the position on screen (from
// QuizQuestions) and how many of them were counted right and wrong.

#include <cstdint>

#include "quiz_questions.h"

class QuizGame : public QuizQuestions {
 public:
  using QuizQuestions::QuizQuestions;

  int RightCount() const { return rightCount_; }
  int WrongCount() const { return wrongCount_; }
  void CountRight() { ++rightCount_; }
  void CountWrong() { ++wrongCount_; }

 private:
  int rightCount_ = 0;
  int wrongCount_ = 0;
};

// Whether a host's request can start a round: 1 to 1299 questions, table 1 to 3
// holding questions, and every row number from element 1 to rowCount naming one
// of them. Reads rowNumbers[1..rowCount] only once the count is known to be sane.
bool IsPlayableRequest(const std::int32_t* rowNumbers, int rowCount, int tableNo, const QuestionTables& tables);
