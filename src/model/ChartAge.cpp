#include "model/ChartAge.h"

#include <QDate>

ChartAge AgeAt(const COleDateTime& birth, const COleDateTime& target, int years)
{
    ChartAge age{years, target.GetMonth() - birth.GetMonth(), target.GetDay() - birth.GetDay()};
    if (age.months < 0) {
        age.months += 12;
        --age.years;
    }
    if (age.days < 0) {
        age.days += QDate(target.GetYear(), target.GetMonth(), 1).daysInMonth();
        if (--age.months < 0) {
            age.months += 12;
            --age.years;
        }
    }
    return age;
}
