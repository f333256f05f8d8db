/*
 * Checks the ChS4 schematic as chs4_BuildSchematic registers it and as ReadChs4Data parses it from
 * its three embedded source files: the element order and counts, coils, click levels, feeders,
 * links, time relays and the propagation range, then the wires and labels on its two pages, and
 * the fields of the first fifty elements. Chs4Schematic marks the registries in SetUp, so
 * CountSchematicSince counts only what the build adds, and its TearDown clears the scripted random
 * draws and the fixed seed. Chs4Circuits runs real circuit steps through the main switch's holding
 * chain, the trip links and the fan relay. The last test lays out the parsed data and checks the
 * drawing without building the vehicle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "circuits/schematic_counts.h"
#include "circuits/schematic_format.h"
#include "circuits/schematic_texts.h"
#include "dynamics/cab_controls.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "route/troubles.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/variables.h"
#include "circuits/schematic_layout.h"
#include "tests/circuits/circuit_test_support.h"
#include "tests/support/schematic_checks.h"
#include "vehicles/chs4/chs4.h"

using namespace circuit_test;

namespace {

// Every element id of the ChS4 in registration order, as the vehicle's
// wiring lists them.
const int32_t RegistrationOrder[] = {
    1, 3102, 3109, 3112, 3113, 2, 3212, 3213, 3, 6, 4, 15, 1521, 1522, 154, 20112, 879, 8800, 205, 2030, 215,
    2201, 217, 2080, 219, 22112, 225, 2390, 2090, 220, 22212, 226, 2140, 2400, 2150, 2410, 2160, 2420, 2100,
    221, 22312, 227, 2430, 2040, 209, 216, 2202, 218, 2110, 222, 22412, 228, 2440, 2120, 223, 22512, 229,
    2170, 2450, 2180, 2460, 2190, 2470, 2130, 224, 22612, 230, 2480, 2050, 210, 25112, 212, 214, 2060, 211,
    25212, 2710, 213, 26234, 324, 2660, 323, 2600, 26212, 330, 2670, 327, 2610, 35, 20, 710112, 2501, 50,
    310112, 5010, 310412, 8012, 710412, 310232, 310332, 8900, 8450, 710212, 2601, 51, 310512, 5110, 310812,
    8034, 710512, 310632, 310732, 710312, 2701, 52, 310912, 5210, 311212, 8056, 710612, 311032, 311132, 36,
    22, 1710312, 2702, 53, 1310912, 5310, 1311212, 8156, 1710612, 1311032, 1311132, 1710212, 2602, 54,
    1310512, 5410, 1310812, 8134, 1710512, 1310632, 1310732, 1710112, 2502, 55, 1310112, 5510, 1310412, 81120,
    1710412, 1310232, 1310332, 8950, 8460, 8230, 698, 6050, 660, 61156, 659, 6210, 61121, 658, 6200, 611910,
    682, 693, 662, 6240, 809, 8010, 811, 8700, 823, 8130, 822, 38012, 548, 3810, 3802, 547, 22000, 546, 3740,
    545, 3730, 544, 3290, 3220, 543, 20000, 542, 3801, 541, 3281, 3282, 540, 3800, 38034, 500, 261612, 85212,
    470, 36612, 472, 3681112, 475, 612, 368910, 473, 37556, 476, 63, 61, 478, 356134, 479, 79056, 489, 851312,
    480, 37712, 481, 151612, 483, 482, 37112, 484, 3750, 1571516, 471, 151113, 37578, 477, 634, 62, 678, 485,
    3782, 6910, 486, 3781, 3950, 806, 45656, 810, 80812, 826, 8101, 8100, 81056, 81034, 815, 8040, 8110, 816,
    81012, 817, 8120, 40234, 501, 3234, 504, 3990, 39634, 502, 3134, 503, 3980, 4050, 552, 40612, 551, 4070,
    554, 41812, 562, 2261, 22656, 2260, 42012, 564, 2231, 22356, 2230, 43012, 557, 41834, 42034, 4080, 556,
    41456, 561, 22234, 578, 22534, 2221, 22256, 2220, 41434, 560, 2251, 22556, 2250, 22434, 577, 22134, 2211,
    22156, 2210, 151112, 151121, 559, 2241, 22456, 2240, 41412, 4110, 567, 71012, 580, 4311, 151134, 151115,
    579, 711910, 71156, 71112, 572, 71212, 71256, 712910, 568, 3710, 42712, 582, 4860, 42713, 569, 42612, 553,
    4850, 42613, 570, 42812, 583, 4870, 42813, 571, 42912, 42913, 44012, 44013, 573, 43912, 43913, 576, 43812,
    43813, 575, 43712, 43713, 8221, 8501, 85000, 2616, 8504, 8520, 85234, 862, 8890, 8, 850, 81, 8112, 82,
    8212, 145, 839, 1451, 145112, 1452, 145212, 146, 837, 1461, 146112, 1462, 146212, 8511, 851112, 8513,
    1511910, 849, 656, 848, 85011, 851356, 8512, 851212, 851334, 85038, 550, 4060, 250112, 867, 2521, 252112,
    260112, 868, 2621, 262112, 270112, 869, 2721, 272112, 270212, 876, 2722, 272212, 260212, 875, 2622,
    262212, 250212, 874, 2522, 252212, 8531, 853112, 8533, 853312, 85027, 833, 25134, 2520, 853334, 85032,
    832, 25234, 2510, 190, 8601, 860112, 8602, 860212, 831, 8880, 191, 8611, 861112, 8612, 861212, 5350, 535,
    5400, 536, 53612, 53812, 537, 5411, 3370, 389, 3360, 387, 340116, 451, 452, 340112, 382, 3121, 13122,
    31312, 391, 131334, 384, 340145, 383, 7121, 17121, 7131314, 392, 171313, 388, 3480, 404, 3380, 396, 3390,
    1571718, 356112, 3562, 356212, 450, 151111, 394, 3500, 3490, 7131920, 393, 171319, 395, 3403, 340312,
    3413, 340119, 385, 341116, 7122, 17122, 340123, 381, 3122, 13121, 31334, 390, 131312, 1514, 35378, 446,
    1571112, 407, 34612, 406, 36856, 405, 3402134, 36812, 416, 34634, 34456, 415, 3402112, 419, 34434, 36834,
    420, 3530, 1571314, 412, 34412, 411, 36878, 410, 3402178, 3402156, 422, 15012, 151123, 440, 3510, 3402191,
    423, 151178, 3520, 35167, 15712, 435, 33012, 438, 1580, 35169, 433, 15734, 437, 33078, 439, 1590, 35126,
    35245, 430, 15756, 35234, 431, 15778, 436, 352410, 432, 157910, 33056, 441, 33112, 3301112, 443, 33156,
    3590, 445, 3561, 447, 1571920, 442, 444, 151117, 428, 4550, 515, 45812, 516, 31156, 4711, 31256, 4712,
    45612, 45634, 517, 4600, 340134, 4630, 46312, 27012, 8240, 800, 819112, 81901, 896, 819212, 8962, 819412,
    8963, 819134, 81902, 819312, 6010, 60812, 60813, 651, 652, 6130, 6000, 664, 6030, 661, 60612, 665, 63512,
    667, 60634, 63534, 2680, 320, 40656, 321, 26201, 2620, 26256, 25312, 331, 25412, 4240, 26278, 332, 2630,
    3550, 835, 26312, 397, 8030, 27101, 80312, 8300, 827, 15010, 15020, 15034, 15056, 150
};

// The label texts in the order of their first label, with how many labels
// carry each.
const std::pair<const char*, int> LabelTexts[] = {
    {"Понижающий трансформатор", 1}, {"ТР,Обмотка вспом.машин", 1}, {"ТР,Обмотка отопления", 1},
    {"ТР,Обмотка 2тележки", 1}, {"ТР,Обмотка 1тележки", 1}, {"ВУ 1тележки", 1}, {"ВУ 2тележки", 1},
    {"Гибкий шунт на ВУ1тел", 1}, {"Гибкий шунт на ВУ2тел", 1}, {"Реле перегрузки ВУ2тел", 1},
    {"Реле перегрузки ВУ1тел", 1}, {"Защита от земли 1тел", 1}, {"Защита от земли 2тел", 1}, {"Токоприёмник 1", 1},
    {"Токоприёмник 2", 1}, {"Отключатель токопр.", 1}, {"Высоковольтный разрядник", 1}, {"Главный выключатель", 1},
    {"Проходной изолятор", 1}, {"Дифф.защита тр-ра", 1}, {"Контактор отопления", 1}, {"РП обмотки отопления", 1},
    {"Перекл.вспом.маш.на роз.", 1}, {"К-р выс.напр.перем.вспом.", 2}, {"К-р низ.напр.перем.вспом.", 2},
    {"Бывшее АЗВ вспоммаш", 1}, {"Вспом ВУ1", 1}, {"Вспом ВУ2", 1}, {"RC-цепочка вспом ВУ1", 1},
    {"RC-цепочка вспом ВУ2", 1}, {"К-р вент ТД 1тел", 1}, {"К-р вент сглаж.реак,ВУ1тел", 1}, {"К-р компрессора 1", 2},
    {"К-р вент ТД 2тел", 1}, {"К-р вент сглаж.реак,ВУ2тел", 1}, {"К-р компрессора 2", 2}, {"Вент ТД 1тел", 1},
    {"Вент сглаж.реак.1тел", 1}, {"Вент 1 ВУ 1тел", 1}, {"Вент 2 ВУ 1тел", 1}, {"Компрессор 1", 1},
    {"Вент ТД 2тел", 1}, {"Вент сглаж.реак.2тел", 1}, {"Вент 1 ВУ 2тел", 1}, {"Вент 2 ВУ 2тел", 1},
    {"Компрессор 2", 1}, {"Стабилизатор", 3}, {"Обогрев пневмодвиг.", 1}, {"Обогрев транс.масла", 1},
    {"Лампа фильтр.масла", 1}, {"Ус-во фильтр.масла ПС", 1}, {"Розетка перем.тока 220В", 1}, {"Вентилятор кабины", 1},
    {"Обогрев ног", 1}, {"Обогрев спускн.кранов ГР", 1}, {"Лампа масляных насосов", 2}, {"Маслоструные реле", 1},
    {"К-р запуска масл.насосов", 1}, {"Масляный насос 1", 1}, {"Малсяный насос 2", 1}, {"Калорифер кабины", 1},
    {"Калорифер обогр.стекла", 1}, {"К-р калорифера кабины", 1}, {"К-р обогрева стекла", 1},
    {"Датчики боксования", 3}, {"Контакт отключателя ТД", 12}, {"Реле перегрузки ТД", 6}, {"Обмотка якоря ТД", 6},
    {"Вольтметр ТД", 2}, {"Амперметр ТД 1тел", 1}, {"Амперметр ТД 2тел", 1}, {"Контакты реверсоров", 8},
    {"Обмотка возбуждения ТД", 6}, {"Резисторы ослабления поля", 6}, {"Контакты ослабления поля", 6},
    {"Сглаживающий реактор ТД", 6}, {"Обогрев воды в умывальнике", 1}, {"Баттарея", 1}, {"Перекл 37-40 банок", 1},
    {"Огр.тока зарядки 3 банок", 1}, {"Холодильник", 1}, {"Преобразователь ЭПТ", 1}, {"АЗВ баттареи", 1},
    {"Ампертметр баттареи", 1}, {"Амперметр стабилизатора", 1}, {"Вольтметр баттареи", 1}, {"Противобокс.защита", 1},
    {"Блокирует песок при ОП", 1}, {"Термостаты машинного", 1}, {"Лампы вентиляция машинного", 1},
    {"Вентили свистка", 1}, {"Вентили тифона", 1}, {"Контакты рукоятки СТОП", 1}, {"Пакетники токоприёмников", 1},
    {"Контакты отключателей ТП", 1}, {"Вентили токоприёмников", 1}, {"Лампа БОНа", 2}, {"Клеммы + и - БОНа", 1},
    {"Реле давления вспом.компр", 1}, {"К-р вспом.компр", 1}, {"Лампа вспом.компр", 1}, {"Двигатель вспом.компр", 1},
    {"Контакт реверсора", 2}, {"Вентиль песка под 1,4 КП", 1}, {"Вентиль песка под 3,6 КП", 1},
    {"Лампа прожектора", 1}, {"Лампы буферных фонарей", 1}, {"Розетки пост.тока 50В", 1}, {"Лампы осв. шкафа PR3", 1},
    {"Лампы осв. ходовой", 1}, {"Лампы осв.машинного", 1}, {"Лампы осв.кабины", 1}, {"Лампы подсветки приборов", 1},
    {"Контакты рукояток СТОП", 1}, {"Удерживающая катушка ГВ", 1}, {"Включающая катушка ГВ", 1},
    {"Реле давления воздуха в ГВ", 1}, {"Лимбы ГВ", 1}, {"Контакты реле времени ПС", 1}, {"Контакты реле АЛСН", 1},
    {"К-ты реле контр.выс.напр", 1}, {"К-ты реле давления ТМ", 1}, {"К-ты реле Бухгольца", 1},
    {"К-ты воздухоструйного реле", 1}, {"Конечное реле ГВ", 1}, {"К-ты ПС 0", 1}, {"К-ты пневмодвигателя", 1},
    {"К-ты закр.дверцы PR2", 1}, {"К-ты закр.дверцы ВУ2", 1}, {"К-ты закр.дверцы ВВК", 2}, {"К-ты закр.сетки ВВК", 2},
    {"К-ты закр.дверцы ВУ1", 1}, {"К-ты закр.дверцы PR1", 1}, {"К-ты закр.дверц PR3", 1},
    {"Реле блок.безпоасности", 1}, {"Лампа блок.безопасности", 1}, {"Водоотвод ГР", 1},
    {"К-р вент.ВУ1, сгаж.реак.1тел", 1}, {"К-р вент.ВУ2, сгаж.реак.2тел", 1}, {"К-р вент.ТД 1тел", 1},
    {"К-р вент.ТД 2тел", 1}, {"Реле давления ГР", 1}, {"Разгруз.вентиль компр.1", 1}, {"Разгруз.вентиль компр.2", 1},
    {"Реле давл.масла компр.1", 1}, {"Лампа авария смазки к.1", 1}, {"Реле давл.масла компр.2", 1},
    {"Лампа авария смазки к.2", 1}, {"Элемент обогрева компр1", 1}, {"Элемент обогрева компр2", 1},
    {"Вентиль конактора отопл.", 1}, {"Лимбы отопления поезда", 1}, {"РД фильтр.масла тр-ра", 1},
    {"Контактор масл.насосов", 1}, {"Контактор стабилизатора", 1}, {"Маслоструйное реле", 2},
    {"Лампа масл.насосы", 1}, {"Контакты отключ.ТД", 2}, {"Лампа авария вент.ТД", 1},
    {"Лампа авария вент.сгл.реак", 1}, {"Лампа авария вент.ВУ", 1}, {"Возд.реле вент.сглаж.реак", 1},
    {"Возд.реле вент.ТД", 2}, {"Возд.реле вент.1 ВУ1", 1}, {"Возд.реле вент.2 ВУ1", 1}, {"Возд.реле вент.1 ВУ2", 1},
    {"Возд.реле вент.2 ВУ2", 1}, {"Возд.реле.вент.сглаж.реак", 1}, {"Конечн.реле контр.раб.вент", 1},
    {"Тр-р тока цепи отопл.", 1}, {"Тр-р тока диф.защ.тр-ра", 1}, {"Тр-ры тока диф.защ.тр-ра", 1},
    {"Тр-р тока защ.втор.обм.тр-ра", 2}, {"К-р цеп.упр.вспом.машинами", 1}, {"Лампа блок защит 850", 1},
    {"Лампа реле Бухгольца", 1}, {"Лампа перегр.транс.масла", 1}, {"Контакт включ.ГВ", 1},
    {"Контакт не нулев.поз.ПС", 1}, {"К-ты реле перегрузки ТД", 2}, {"Блинк.реле перегрузки ТД", 1},
    {"Реле контр.питания бл.850", 1}, {"Конечн.реле блока 850", 1}, {"Измер.реле напряж.КС", 1},
    {"Промеж.реле низ-выс.напр", 1}, {"Реле перекл.к-ров.низ-выс.напр.", 1}, {"Изм.реле напряж.КС", 1},
    {"Промеж реле отсут.выс.напр", 1}, {"Реле отсут.выс.напр.КС", 1}, {"Изм.реле земли втор.обм.", 2},
    {"Блинк.реле земли втор.обм.", 2}, {"Защитн.реле изм.реле", 2}, {"Изм.реле перегр.втор.обм", 2},
    {"Блинк.реле перегр.втор.обм", 2}, {"Изм.реле перегр.тр-ра", 2}, {"Блинк.реле перегр.тр-ра", 2},
    {"Изм.реле перегр.цеп.отопл.", 1}, {"Блинк.реле перегр.цеп.отопл", 1}, {"Лампа ПС-промежуток", 2},
    {"К-ты реверс.барабана", 2}, {"Эл-магн.защёлка рев.бар.", 2}, {"Вентиль Ход", 2}, {"Вентиль Откл.", 2},
    {"Вентиль реверс вперёд", 2}, {"Вентиль реверс назад", 1}, {"Контакты отключателей ТД", 2},
    {"Счётчик перекл.ПС", 1}, {"Сельсин-датчик пол. ПС", 3}, {"Сельсин-приёмник пол.ПС", 3}, {"Лампа ноль ПС", 2},
    {"Блок защ.от замедл.вращ.ПС", 1}, {"Реле упр.набора и сброса ПС", 1}, {"Кнопка маневр.сброса ПС", 2},
    {"Кнопка маневр.набора ПС", 2}, {"Контакты контроллера наб/сбр", 2}, {"Контакты контроллера ОП", 2},
    {"Вентили ОП", 1}, {"Контакт включ.ЭПК", 1}, {"Контакт 32 поз.ПС", 1}, {"Контакт 0 поз.ПС", 1},
    {"Реле набора ПС", 1}, {"Реле сброса ПС", 1}, {"Блок-контакты пневмодвиг.", 1}, {"Вентиль пневмодвиг.", 2},
    {"К-ты перекл.авар.наб.", 1}, {"К-ты пакетн.авар.наб", 2},
};

// Parses the three .sch sources in the order listed into a list of steps. The tests use these
// steps to see flags that the registry no longer holds: ControlLater, the Directional flag as
// registered, and where the random reseed comes.
SchematicData ReadChs4Data() {
    return ReadSchematic(EmbeddedSchematicSources(
        "vehicles/chs4/schematic", {"power.sch", "supply_protection.sch", "tap_changer_auxiliaries.sch"}));
}

class Chs4Schematic : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        // The mark is taken after the base setup and before any build, so the counts below cover
        // only the vehicle's own registrations.
        mark_ = MarkSchematicRegistries();
    }
    void TearDown() override {
        // The scripted draws and the fixed seed are cleared on the way out so that a test that
        // sets them does not pass them on to the next test.
        ScriptRandomDraws({});
        FixRandomizeSeed(0);
        CircuitTest::TearDown();
    }

    SchematicRegistryMark mark_;
};

// Scans slots 3 through SchematicElementCount, since the vehicle's elements start at slot 3. It
// returns the ids sorted, so the comparisons against Sorted lists ignore registration order.
std::vector<int32_t> IdsWhere(bool (*test)(const CircuitElement&)) {
    std::vector<int32_t> ids;
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
        if (test(CircuitElements[static_cast<std::size_t>(slot)])) ids.push_back(CircuitElements[slot].Id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Takes its argument by value, so a braced list can be sorted in place and returned.
std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(Chs4Schematic, RegistersTheVehiclesElementsInItsOrder) {
    chs4_BuildSchematic();
    // MissingFiles[1] is indexed only when the count is above zero, so the message stays empty
    // when nothing is missing.
    EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
    // Two slots come before the vehicle's elements. The ASSERT stops the test before the loop can
    // read past the registered elements.
    ASSERT_EQ(SchematicElementCount, 2 + static_cast<int32_t>(std::size(RegistrationOrder)));
    for (std::size_t i = 0; i < std::size(RegistrationOrder); ++i)
        ASSERT_EQ(CircuitElements[i + 3].Id, RegistrationOrder[i]) << "slot " << i + 3;

    SchematicCounts counts = CountSchematicSince(mark_);
    SCOPED_TRACE(FormatSchematicCounts(counts));
    // 668 elements, of which 528 are closed and 140 open. By load, 548 + 116 + 3 + 1 also gives
    // 668, and the four with load 10 or more are listed next.
    EXPECT_EQ(counts.Elements, 668);
    EXPECT_EQ(counts.Closed, 528);
    EXPECT_EQ(counts.Open, 140);
    EXPECT_EQ(counts.ByLoad, (std::map<int, int32_t>{{0, 548}, {1, 116}, {10, 3}, {20, 1}}));
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.Load >= 10; }),
              Sorted({81901, 81902, 6130, 8120}));
    EXPECT_EQ(counts.WithControl, 71);
    EXPECT_EQ(counts.WithMakeCoil, 51);
    EXPECT_EQ(counts.WithBreakCoil, 21);
    EXPECT_EQ(counts.DistinctCoils, 43);
    // No element has both a make coil and a break coil, so 51 + 21 = 72 elements carry a coil, and
    // between them they use 43 distinct coils.
    EXPECT_TRUE(IdsWhere([](const CircuitElement& e) { return e.MakeCoilId != 0 && e.BreakCoilId != 0; }).empty());
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.ClickLevel == 10; }),
              Sorted({22112, 22212, 22312, 22412, 22512, 22612, 25112, 25212, 340312}));
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.ClickLevel == 5; }),
              Sorted({26234, 81012, 40612, 40656, 80312}));
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.ClickLevel == 1; }),
              Sorted({38012, 37556, 37112, 35378, 35167, 35245, 26312}));
    // These three elements have a negative feeder id, and no other element is checked for one.
    EXPECT_EQ(CircuitElementById(8).FeedingId, -15);
    EXPECT_EQ(CircuitElementById(145).FeedingId, -20);
    EXPECT_EQ(CircuitElementById(146).FeedingId, -22);
    EXPECT_EQ(counts.Sensing, 3);
    // Seven elements are their own feeder, among them 340312, which also appears in the
    // click-level-10 list.
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.FeedingId == e.Id; }),
              Sorted({809, 8504, 8511, 879, 3102, 3109, 340312}));
    // Two ends are fed from contacts that nothing registers.
    EXPECT_EQ(CircuitElementById(442).FeedingId, 33034);
    EXPECT_EQ(CircuitElementById(444).FeedingId, 330910);
    // The index has no entry for either feeder, so these two ends have no registered element to
    // take supply from.
    EXPECT_FALSE(CircuitElementIndex.Contains(33034));
    EXPECT_FALSE(CircuitElementIndex.Contains(330910));

    // The twelve contacts whose control is written after registration.
    SchematicData data = ReadChs4Data();
    std::vector<int32_t> later;
    int atRegistration = 0;
    // std::get_if selects the element specs among the variant steps.
    for (const SchematicStep& step : data.Steps)
        if (const auto* e = std::get_if<SchematicElementSpec>(&step)) {
            // ControlLater is tested first, so an element with that flag goes into the later list
            // and is not counted at registration, whatever its ControlId.
            if (e->ControlLater) later.push_back(e->Id);
            else if (e->ControlId > 0) ++atRegistration;
        }
    // 59 at registration plus the 12 later ones gives the 71 elements that counts.WithControl
    // reports.
    EXPECT_EQ(atRegistration, 59);
    EXPECT_EQ(Sorted(later), Sorted({3681112, 368910, 36834, 40234, 39634, 41812, 41834, 42012, 42034, 41456, 41434,
                                     41412}));
    // Each contact whose control is written after registration stands closed once the build is
    // done.
    for (int32_t id : later) EXPECT_EQ(CircuitElementById(id).Closed, 1) << id;

    // Links: the flags as registered, then as stored (every link to the
    // return is kept directional).
    int registeredPlain = 0, registeredDirectional = 0;
    for (const SchematicStep& step : data.Steps)
        if (const auto* link = std::get_if<SchematicLinkSpec>(&step))
            ++(link->Directional ? registeredDirectional : registeredPlain);
    // 156 plain plus 16 directional links as registered makes the 172 stored links. 89 of those go
    // to the return.
    EXPECT_EQ(registeredPlain, 156);
    EXPECT_EQ(registeredDirectional, 16);
    EXPECT_EQ(counts.Links, 172);
    EXPECT_EQ(counts.LinksToReturn, 89);
    // Links to ReturnElementId are left out. The 16 pairs that remain match the 16 links
    // registered as directional, and ten of them lead into 8504.
    std::set<std::pair<int32_t, int32_t>> directional;
    for (int32_t i = 1; i <= CircuitLinkCount; ++i)
        if (CircuitLinks[i].Directional && CircuitLinks[i].ToId != ReturnElementId)
            directional.insert({CircuitLinks[i].FromId, CircuitLinks[i].ToId});
    EXPECT_EQ(directional, (std::set<std::pair<int32_t, int32_t>>{
                               {8212, 8504}, {145212, 8504}, {146212, 8504}, {851212, 8504}, {867, 8504},
                               {868, 8504}, {869, 8504}, {876, 8504}, {875, 8504}, {874, 8504}, {214, 8511},
                               {396, 3390}, {436, 435}, {436, 437}, {652, 6130}, {80312, 823}}));

    EXPECT_EQ(TimeRelayOf(3561).Delay, 5);
    EXPECT_EQ(TimeRelayOf(2630).Delay, 30);
    // The delay of 3710 depends on a random draw, so either value is accepted here; the delay
    // tests below pin it.
    EXPECT_TRUE(TimeRelayOf(3710).Delay == 50 || TimeRelayOf(3710).Delay == 5);
    EXPECT_EQ(counts.TimeRelays, 3);

    // One range over every element of the vehicle: from the count before
    // its first element to the slot of its last (150).
    EXPECT_EQ(PropagationRangeCount, 1);
    EXPECT_EQ(FedElementRange[1].First, 2);
    // Element 150 is registered last, and its slot 670 is 668 elements plus the 2 slots before
    // them.
    EXPECT_EQ(FedElementRange[1].Last, CircuitElementIndex.Slot(150));
    EXPECT_EQ(FedElementRange[1].Last, 670);
}

TEST_F(Chs4Schematic, DrawsItsTwoPagesAsTheVehicleCounts) {
    chs4_BuildSchematic();
    SchematicCounts counts = CountSchematicSince(mark_);
    SCOPED_TRACE(FormatSchematicCounts(counts));
    // The supply's two strokes come first, above the pantographs.
    ASSERT_GE(SchematicWireCount, 2);
    const SchematicWire& first = SchematicWires[1];
    const SchematicWire& second = SchematicWires[2];
    EXPECT_EQ(std::make_tuple(first.OwnerId, first.Page, first.Kind, first.X1, first.Y1, first.X2, first.Y2),
              std::make_tuple(100, 1, 2, 590, 4, 611, 4));
    EXPECT_EQ(std::make_tuple(second.OwnerId, second.Page, second.Kind, second.X1, second.Y1, second.X2, second.Y2),
              std::make_tuple(100, 1, 2, 755, 5, 774, 5));

    // Page 1's kinds add up to 613 wires and page 2's to 1427, which together make the 2040
    // checked here.
    EXPECT_EQ(SchematicWireCount, 2040);
    using Kinds = std::array<int32_t, 7>;
    EXPECT_EQ(counts.WiresByPage, (std::map<int, Kinds>{{1, Kinds{14, 91, 452, 0, 0, 32, 24}},
                                                      {2, Kinds{32, 232, 1043, 71, 25, 22, 2}}}));
    // By the pages their strokes are on (bit 1 page 1, bit 2 page 2).
    EXPECT_EQ(counts.ElementsByPages, (std::map<uint32_t, int32_t>{{0, 27}, {2, 153}, {4, 487}, {6, 1}}));
    // 154 elements have a stroke on page 1: the 153 with key 2 (page 1 only) and the one with key
    // 6 (both pages). The 27 with key 0 are the 27 elements listed next as having no strokes.
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) {
                  for (int32_t i = 1; i <= SchematicWireCount; ++i)
                      if (SchematicWires[i].OwnerId == e.Id && SchematicWires[i].Page == 1) return true;
                  return false;
              }).size(),
              154u);
    EXPECT_EQ(Sorted(counts.WithoutStrokes),
              Sorted({3102, 3109, 8221, 340312, 4630, 46312, 27012, 819112, 81901, 896, 819212, 8962, 819412, 8963,
                      819134, 81902, 819312, 332, 26312, 8030, 27101, 80312, 15010, 15020, 15034, 15056, 150}));

    // Labels: page 1 first, the texts in their order with their counts, the
    // record keeping a text's first 25 characters.
    EXPECT_EQ(counts.LabelsByPage, (std::map<int, int32_t>{{1, 127}, {2, 191}}));
    // 127 + 191 = 318 labels carry 226 distinct texts, one for each row of LabelTexts.
    EXPECT_EQ(counts.DistinctLabelTexts, 226);
    std::vector<std::string> order;
    std::map<std::string, int> seen;
    // Checks that the labels come in non-decreasing page order, counts each text, and records the
    // order in which the texts first appear.
    for (int32_t i = 1; i <= SchematicLabelCount; ++i) {
        if (i > 1) {
            EXPECT_LE(SchematicLabels[i - 1].Page, SchematicLabels[i].Page);
        }
        const std::string& text = SchematicLabels[i].Text;
        // The post-increment returns the count before this label, so a text is pushed only when it
        // is first seen.
        if (seen[text]++ == 0) order.push_back(text);
    }
    ASSERT_EQ(order.size(), std::size(LabelTexts));
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The expected text is converted to CP1251 and cut to SchematicTextLength, which is the
        // form the label record keeps, before it is compared.
        std::string want = Utf8ToCp1251(LabelTexts[i].first).substr(0, SchematicTextLength);
        EXPECT_EQ(order[i], want) << i;
        EXPECT_EQ(seen[want], LabelTexts[i].second) << LabelTexts[i].first;
    }
    EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
}

// Written out from the vehicle's wiring, independently of the files.
TEST_F(Chs4Schematic, FirstFiftyElementsAreRegisteredAsTheWiringSays) {
    struct Row {
        int32_t Id, Feeding;
        uint8_t Load, Closed;
        int32_t Make;
        uint8_t Click;
        int32_t Control;
        std::vector<int> Closes;  // chart positions
    };
    // Each row gives Id, Feeding, Load, Closed, Make coil, Click, Control and chart positions. For
    // example, 3112 and 3113 are both under control 31 and close at chart positions 1 and 0.
    const Row rows[] = {
        {1, 100, 0, 1, 0, 0, 0, {}},          {3102, 3102, 0, 1, 0, 0, 0, {}},    {3109, 3109, 0, 1, 0, 0, 0, {}},
        {3112, 1, 0, 0, 0, 0, 31, {1}},       {3113, 1, 0, 0, 0, 0, 31, {0}},     {2, 100, 0, 1, 0, 0, 0, {}},
        {3212, 2, 0, 0, 0, 0, 32, {1}},       {3213, 2, 0, 0, 0, 0, 32, {0}},     {3, 3112, 0, 1, 0, 0, 0, {}},
        {6, 3, 0, 1, 0, 0, 0, {}},            {4, 6, 0, 1, 0, 0, 0, {}},          {15, 4, 0, 1, 0, 0, 0, {}},
        {1521, 15, 1, 1, 0, 0, 0, {}},        {1522, 15, 1, 1, 0, 0, 0, {}},      {154, 15, 0, 1, 0, 0, 0, {}},
        {20112, 154, 0, 0, 0, 0, 201, {1}},   {879, 879, 0, 1, 0, 0, 0, {}},      {8800, 20112, 0, 1, 0, 0, 0, {}},
        {205, 20112, 0, 1, 0, 0, 0, {}},      {2030, 205, 0, 1, 0, 0, 0, {}},     {215, 2030, 0, 1, 0, 0, 0, {}},
        {2201, 215, 0, 1, 0, 0, 0, {}},       {217, 2201, 0, 1, 0, 0, 0, {}},     {2080, 217, 0, 1, 0, 0, 0, {}},
        {219, 2080, 0, 1, 0, 0, 0, {}},       {22112, 219, 0, 0, 2210, 10, 0, {}}, {225, 22112, 0, 1, 0, 0, 0, {}},
        {2390, 225, 0, 1, 0, 0, 0, {}},       {2090, 217, 0, 1, 0, 0, 0, {}},     {220, 2090, 0, 1, 0, 0, 0, {}},
        {22212, 220, 0, 0, 2220, 10, 0, {}},  {226, 22212, 0, 1, 0, 0, 0, {}},    {2140, 226, 0, 1, 0, 0, 0, {}},
        {2400, 2140, 0, 1, 0, 0, 0, {}},      {2150, 226, 0, 1, 0, 0, 0, {}},     {2410, 2150, 0, 1, 0, 0, 0, {}},
        {2160, 226, 0, 1, 0, 0, 0, {}},       {2420, 2160, 0, 1, 0, 0, 0, {}},    {2100, 217, 0, 1, 0, 0, 0, {}},
        {221, 2100, 0, 1, 0, 0, 0, {}},       {22312, 221, 0, 0, 2230, 10, 0, {}}, {227, 22312, 0, 1, 0, 0, 0, {}},
        {2430, 227, 0, 1, 0, 0, 0, {}},       {2040, 205, 0, 1, 0, 0, 0, {}},     {209, 2040, 0, 1, 0, 0, 0, {}},
        {216, 209, 0, 1, 0, 0, 0, {}},        {2202, 216, 0, 1, 0, 0, 0, {}},     {218, 2202, 0, 1, 0, 0, 0, {}},
        {2110, 218, 0, 1, 0, 0, 0, {}},       {222, 2110, 0, 1, 0, 0, 0, {}},
    };
    // Keeps the table at fifty rows, matching the test's name.
    static_assert(std::size(rows) == 50);
    chs4_BuildSchematic();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& want = rows[i];
        // Row i is checked against slot i + 3, where the vehicle's first element sits.
        const CircuitElement& e = CircuitElements[i + 3];
        SCOPED_TRACE(want.Id);
        EXPECT_EQ(e.Id, want.Id);
        EXPECT_EQ(e.FeedingId, want.Feeding);
        EXPECT_EQ(e.Load, want.Load);
        EXPECT_EQ(e.Closed, want.Closed);
        EXPECT_EQ(e.MakeCoilId, want.Make);
        // None of these fifty elements has a break coil.
        EXPECT_EQ(e.BreakCoilId, 0);
        EXPECT_EQ(e.ClickLevel, want.Click);
        EXPECT_EQ(e.ControlId, want.Control);
        // Every chart position is checked. An element is closed exactly at the positions listed in
        // Closes and open at all others, so an empty list means open at every position.
        for (int p = ChartFirstPosition; p <= ChartLastPosition; ++p)
            EXPECT_EQ(e.ChartAt(p), std::count(want.Closes.begin(), want.Closes.end(), p) ? 1 : 0) << p;
    }
    // The links of these elements, registered right after them.
    ASSERT_GE(CircuitLinkCount, 3);
    // The first three stored links: the two that end at 999 are directional, and the one into 3 is
    // not.
    const CircuitLink want[] = {{3113, 999, 1}, {3212, 3, 0}, {3213, 999, 1}};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(CircuitLinks[i + 1].FromId, want[i].FromId);
        EXPECT_EQ(CircuitLinks[i + 1].ToId, want[i].ToId);
        EXPECT_EQ(CircuitLinks[i + 1].Directional, want[i].Directional);
    }
}

// The fan-monitoring relay drops out after 5 s, after 0.5 s when the draw
// right after the builder's reseed gives 0.
TEST_F(Chs4Schematic, FanMonitoringDelayIsShortOneRunInTwenty) {
    // Relay 3710 must be parsed with a time relay, since its Delay is drawn below.
    SchematicData data = ReadChs4Data();
    const SchematicElementSpec* relay = data.Element(3710);
    ASSERT_NE(relay, nullptr);
    ASSERT_TRUE(relay->HasTimeRelay);
    // The reseed comes before the element, with nothing drawn in between.
    std::size_t reseed = 0, element = 0;
    // Keeps the index of the last reseed step and the index of element 3710, and requires the
    // reseed to come first.
    for (std::size_t i = 0; i < data.Steps.size(); ++i) {
        if (std::holds_alternative<SchematicRandomize>(data.Steps[i])) reseed = i;
        if (const auto* e = std::get_if<SchematicElementSpec>(&data.Steps[i]); e && e->Id == 3710) element = i;
    }
    ASSERT_LT(reseed, element);
    // No element with a time relay lies between the reseed and 3710, so no delay drawn in between
    // can shift the draw that 3710 gets.
    for (std::size_t i = reseed + 1; i < element; ++i)
        if (const auto* e = std::get_if<SchematicElementSpec>(&data.Steps[i])) {
            EXPECT_FALSE(e->HasTimeRelay) << e->Id;
        }

    int shortRuns = 0;
    const int runs = 4000;
    // Over 4000 seeds, each draw must give 50 or 5. The expected number of short delays is 4000 /
    // 20 = 200, and the count must fall within 60 of it.
    for (int seed = 1; seed <= runs; ++seed) {
        RandomSeed(static_cast<uint32_t>(seed));
        int32_t delay = relay->Delay.Draw();
        ASSERT_TRUE(delay == 50 || delay == 5);
        if (delay == 5) ++shortRuns;
    }
    EXPECT_NEAR(shortRuns, runs / 20, 60);

    // A scripted draw of 0 makes the build give 3710 the short delay of 5.
    ScriptRandomDraws({0});
    chs4_BuildSchematic();
    EXPECT_EQ(TimeRelayOf(3710).Delay, 5);
}

// Two rounds of the same eight seeds. Each load starts from ResetAllState with fresh supply and
// return elements, and the first eight delays must equal the next eight in order.
TEST_F(Chs4Schematic, ASeededLoadIsRepeatable) {
    std::vector<int> delays;
    for (int round = 0; round < 2; ++round)
        for (uint32_t seed : {11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u}) {
            ResetAllState();
            AddSupplyAndReturnElements();
            FixRandomizeSeed(seed);
            chs4_BuildSchematic();
            delays.push_back(TimeRelayOf(3710).Delay);
        }
    EXPECT_TRUE(std::equal(delays.begin(), delays.begin() + 8, delays.begin() + 8));
}

// The circuits the unit's code relies on, run through the circuit step on
// the loaded data. The few controls, reservoirs and the battery the checked
// circuits use are registered here as the loader registers them; the
// vehicle logic stands in for the main switch's auxiliary contacts.
class Chs4Circuits : public Chs4Schematic {
protected:
    // Builds the vehicle, opens the main switch, adds one section with a battery, registers the
    // cab controls and the two reservoirs that the checked circuits read, and sets VehicleLogic to
    // drive contacts that the schematic alone leaves standing.
    void SetUp() override {
        Chs4Schematic::SetUp();
        chs4_BuildSchematic();
        SetElementClosed(6, 0);  // the loader leaves the main switch open
        AddSection(2, 809, 80312, 5760000, 1, 2);
        LocoSections[1].BatteryCharge = 5760000;
        for (int32_t id : {368, 366, 344, 346, 850, 201, 35, 36, 330, 331, 31, 32, 1503})
            AddCabControl(id, 0, 0, 3, 0, 0, 0, 1.0f);
        Position(3401, 1);
        for (int32_t id : {201, 35, 36, 31, 32, 1503}) Position(id, 1);
        AddReservoir(906, 120, 8.0f);
        Reservoir* mainSwitch = FindReservoir(906);
        // Reservoir 906 is set to switch element 63, with a switch-on pressure of 6.9 against its
        // 8.0. Reservoir 377 does the same for 37712 at 3.8 against 5.0.
        mainSwitch->SwitchedElement = 63;
        mainSwitch->SwitchOnPressure = 6.9f;
        AddReservoir(377, 5, 5.0f);
        Reservoir* brakePipe = FindReservoir(377);
        brakePipe->SwitchedElement = 37712;
        brakePipe->SwitchOnPressure = 3.8f;
        // The tap changer stands at zero; the main switch's auxiliary
        // contacts follow the switch.
        VehicleLogic = [] {
            SetElementClosed(1511910, 0);
            SetElementClosed(151113, 1);
            uint8_t on = Element(6).Closed;
            SetElementClosed(612, !on);
            SetElementClosed(634, !on);
            SetElementClosed(678, !on);
            SetElementClosed(656, on);
            SetElementClosed(6910, on);
        };
    }

    // Does nothing when the control is not registered.
    static void Position(int32_t control, int8_t position) {
        if (CabControl* c = FindCabControl(control)) c->Position = position;
    }

    // Battery on, the handle at 2 until the final relay holds, the main
    // switch closed, the handle back at 1.
    void CloseTheMainSwitch() {
        // Closing 8010 gives the control bus battery supply. With handle 368 at 2, six steps must
        // bring both 3750 and the closing coil 62 into circuit before the switch is closed by
        // hand.
        SetElementClosed(8010, 1);
        Position(368, 2);
        Steps(6);
        ASSERT_EQ(Element(3750).ReturnMark, 1);
        ASSERT_EQ(Element(62).ReturnMark, 1) << "the closing coil";
        SetElementClosed(6, 1);
        Position(368, 1);
        Steps(4);
    }
};

TEST_F(Chs4Circuits, TheBatteryBreakerPowersTheControlBusWithoutAnyPage) {
    // No sheet page is loaded, so the circuit step works on the registered elements alone. Without
    // 8010, three steps leave 823 without supply, and one step after closing it is enough.
    EXPECT_EQ(SchematicSheetCount, 0);
    Steps(3);
    EXPECT_EQ(Element(823).SupplyMark, 0);
    SetElementClosed(8010, 1);
    Steps(1);
    EXPECT_EQ(Element(823).SupplyMark, 1);
    EXPECT_EQ(Element(822).SupplyMark, 1);
    EXPECT_EQ(Element(3800).ReturnMark, 1) << "the door interlock relay";
}

// The contacts, in order from 63 to 822, through which holding coil 61 is fed once the main switch
// is in.
const int32_t HoldingChain[] = {63, 476, 37556, 473, 368910, 472, 36612, 470, 85212, 261612, 500, 38034, 822};

TEST_F(Chs4Circuits, TheHoldingCoilIsFedThroughItsChain) {
    CloseTheMainSwitch();
    // With switch 6 closed, VehicleLogic has opened 612, so the coil is fed only along
    // HoldingChain.
    EXPECT_EQ(Element(612).Closed, 0);
    EXPECT_EQ(Element(61).ReturnMark, 1);
    EXPECT_EQ(Element(3750).ReturnMark, 1);
    EXPECT_EQ(Element(62).ReturnMark, 0) << "the closing coil drops once the switch is in";
    for (int32_t id : HoldingChain) EXPECT_EQ(Element(id).SupplyMark, 1) << id;
}

TEST_F(Chs4Circuits, OpeningAnyContactOfTheHoldingChainDropsTheCoil) {
    // Each contact is tried on fresh state: SetUp rebuilds everything and TearDown clears the
    // draws and seed. AddLocTrouble with 0 is used here to hold the contact open.
    for (int32_t id : HoldingChain) {
        SCOPED_TRACE(id);
        SetUp();
        CloseTheMainSwitch();
        ASSERT_EQ(Element(61).ReturnMark, 1);
        AddLocTrouble(id, 0, 0);
        Steps(2);
        EXPECT_EQ(Element(61).SupplyMark, 0);
        EXPECT_EQ(Element(61).ReturnMark, 0);
        TearDown();
    }
}

// While closing (handle at 2, main switch still open) the coil is also fed
// past 368910, 473 and 37556: through 3681112, 475 and the auxiliary
// contact 612.
TEST_F(Chs4Circuits, AtTheClosingPositionTheParallelPathCounts) {
    // With the handle at 2 and the switch open, opening 368910, 473 or 37556 still leaves coil 61
    // energised. Every other contact listed cuts it.
    struct Case {
        int32_t Opened;
        bool Fed;
    } cases[] = {{368910, true}, {473, true}, {37556, true}, {3681112, false}, {475, false}, {612, false},
                 {472, false},   {36612, false}, {476, false}, {63, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Opened);
        SetUp();
        SetElementClosed(8010, 1);
        Position(368, 2);
        AddLocTrouble(c.Opened, 0, 0);
        Steps(6);
        EXPECT_EQ(Element(61).ReturnMark, c.Fed ? 1 : 0);
        TearDown();
    }
}

TEST_F(Chs4Circuits, TheEndsFedFromMissingContactsNeverGetSupply) {
    SetElementClosed(8010, 1);
    // All eight combinations of controls 330 and 331 are tried. Ends 442 and 444 stay without
    // supply in every one, because their feeders are not registered, while 445 has supply.
    for (int8_t changeover : {0, 1})
        for (int8_t packet : {0, 1, 2, 3}) {
            Position(330, changeover);
            Position(331, packet);
            Steps(2);
            EXPECT_EQ(Element(442).SupplyMark, 0);
            EXPECT_EQ(Element(444).SupplyMark, 0);
            EXPECT_EQ(Element(445).SupplyMark, 1) << "their neighbour is live";
        }
}

// A tripped overload relay feeds the final relay's bus 8504 one way: the
// other trip nodes on that bus stay dead, and the trip holds through its
// latch once the overload has gone.
TEST_F(Chs4Circuits, TheTripLinksIntoTheFinalRelaysBusDoNotFeedBack) {
    SetElementClosed(8010, 1);
    // Forcing 250112 closed feeds bus 8504 along its directional link. Relays 8520 and 2521 are
    // energised, while the other trip nodes that link into 8504 get nothing back from it, and
    // 85212 opens.
    AddLocTrouble(250112, 1, 0);
    Steps(4);
    EXPECT_EQ(Element(8504).SupplyMark, 1);
    EXPECT_EQ(Element(8520).ReturnMark, 1);
    EXPECT_EQ(Element(2521).ReturnMark, 1);
    for (int32_t node : {868, 869, 876, 875, 874}) EXPECT_EQ(Element(node).SupplyMark, 0) << node;
    for (int32_t relay : {2621, 2721, 2722, 2622, 2522, 82, 1452, 1462, 8512})
        EXPECT_EQ(Element(relay).ReturnMark, 0) << relay;
    EXPECT_EQ(Element(85212).Closed, 0) << "the main switch's supply is cut";

    ClearLocTroubles();
    // With the trouble cleared and 250112 open, 8520 stays energised for three steps. It drops
    // only after button 850 is set to 1.
    SetElementClosed(250112, 0);
    Steps(3);
    EXPECT_EQ(Element(8520).ReturnMark, 1) << "latched";
    Position(850, 1);
    Steps(3);
    EXPECT_EQ(Element(8520).ReturnMark, 0) << "released by the button";
}

TEST_F(Chs4Schematic, TheFanMonitoringContactHoldsForItsDelay) {
    for (int32_t draw : {0, 7}) {
        SCOPED_TRACE(draw);
        // The base setup is run directly for each draw. This fixture's own SetUp, which takes a
        // registry mark, is not rerun inside the loop.
        CircuitTest::SetUp();
        ScriptRandomDraws({draw});
        chs4_BuildSchematic();
        // Draw 0 gives a delay of 5 and draw 7 gives 50, which the ASSERT confirms before the
        // stepping starts.
        int delay = draw == 0 ? 5 : 50;
        ASSERT_EQ(TimeRelayOf(3710).Delay, delay);
        AddSection(2, 809, 80312, 5760000, 1, 2);
        LocoSections[1].BatteryCharge = 5760000;
        SetElementClosed(8010, 1);
        Steps(2);
        ASSERT_EQ(Element(37112).Closed, 1);
        AddLocTrouble(568, 0, 0);
        int steps = 0;
        // Counts steps until 37112 opens after 568 is forced open. The cap of 60 ends the loop if
        // it never opens. The count must equal the delay, which is 50 steps for draw 7.
        while (Element(37112).Closed && steps < 60) {
            StepCircuits();
            ++steps;
        }
        EXPECT_EQ(steps, delay) << "steps until the contact opens";
    }
}

}  // namespace

namespace {

// Lays out the parsed data without building the vehicle. The drawing must have no faults, such as
// overlaps or an element that does not meet its feeder, and no stroke problems.
TEST(Chs4SchematicLayout, NothingOnThePagesOverlapsAndEveryElementMeetsItsFeeder) {
    SchematicData data = ReadChs4Data();
    SchematicDrawing drawing = LayOutSchematic(data);
    std::vector<std::string> faults = schematic_checks::DrawingFaults(data, drawing);
    EXPECT_TRUE(faults.empty()) << schematic_checks::Joined(faults);
    EXPECT_TRUE(drawing.Strokes.Problems.empty());
}

}  // namespace
