#include "quiz_game.h"

bool IsPlayableRequest(const std::int32_t* rowNumbers, int rowCount, int tableNo, const QuestionTables& tables) {
  if (rowNumbers == nullptr || rowCount < 1 || rowCount > QuizQuestions::kRowSlots - 1) return false;
  if (tableNo < 1 || tableNo > 3) return false;
  int questions = tables.Get(tableNo).Count();
  if (questions < 1) return false;
  for (int i = 1; i <= rowCount; ++i) {
    if (rowNumbers[i] < 1 || rowNumbers[i] > questions) return false;
  }
  return true;
}
