#include "demos/glyphbrowse/SampleTexts.h"

const char* const sampleText[sampleCount] = {
    // The third stanza of "Das Lied der Deutschen", written by August Heinrich Hoffmann von
    // Fallersleben in 1841 (he died in 1874), in today's spelling: in the public domain. The
    // English translation after it is our own.
    " \n"
    " National anthem of Germany:\n"
    " the Song of the Germans, third stanza\n"
    " \n"
    " Einigkeit und Recht und Freiheit\n"
    " Für das deutsche Vaterland!\n"
    " Danach lasst uns alle streben\n"
    " Brüderlich mit Herz und Hand!\n"
    " Einigkeit und Recht und Freiheit\n"
    " Sind des Glückes Unterpfand;\n"
    " Blüh im Glanze dieses Glückes,\n"
    " Blühe, deutsches Vaterland!\n"
    " \n"
    " Unity and justice and freedom\n"
    " For the German fatherland!\n"
    " Let us all strive for them\n"
    " Like brothers, with heart and hand!\n"
    " Unity and justice and freedom\n"
    " Are the pledge of good fortune;\n"
    " Flourish in the glow of this fortune,\n"
    " Flourish, German fatherland!",

    // The first two stanzas of the "Hymn to Liberty", written by Dionysios Solomos in 1823 (he
    // died in 1857), the stanzas sung as the anthem, in the monotonic spelling: in the public
    // domain.
    " \n"
    " National anthem of Greece:\n"
    " the Hymn to Liberty\n"
    " \n"
    " Σε γνωρίζω από την κόψη\n"
    " του σπαθιού την τρομερή,\n"
    " σε γνωρίζω από την όψη\n"
    " που με βια μετράει τη γη.\n"
    " \n"
    " Απ' τα κόκαλα βγαλμένη\n"
    " των Ελλήνων τα ιερά,\n"
    " και σαν πρώτα ανδρειωμένη,\n"
    " χαίρε, ω χαίρε, Ελευθεριά!",

    // "March of the Volunteers", words by Tian Han, written in 1934 (he died in 1968), as the
    // anthem is sung today: China protects a work for its author's life and 50 years, so the
    // words have been in the public domain there since 2019.
    " \n"
    " National anthem of the People's Republic of China:\n"
    " the March of the Volunteers\n"
    " \n"
    " 起来！不愿做奴隶的人们！\n"
    " 把我们的血肉，筑成我们新的长城！\n"
    " 中华民族到了最危险的时候，\n"
    " 每个人被迫着发出最后的吼声。\n"
    " 起来！起来！起来！\n"
    " 我们万众一心，\n"
    " 冒着敌人的炮火，前进！\n"
    " 冒着敌人的炮火，前进！\n"
    " 前进！前进！进！",

    // "Kimigayo", a waka that goes back to the Kokin Wakashu anthology of the early 10th
    // century, as the Act on National Flag and Anthem of 1999 gives it: in the public domain,
    // and Japanese law does not protect its statutes. The English translation is our own.
    " \n"
    " National anthem of Japan:\n"
    " Kimigayo (His Majesty's Reign)\n"
    " \n"
    " 君が代は\n"
    " 千代に八千代に\n"
    " さざれ石の\n"
    " 巌となりて\n"
    " 苔の生すまで\n"
    " \n"
    " May your reign\n"
    " Last a thousand, eight thousand generations,\n"
    " Until the pebbles\n"
    " Grow into a boulder\n"
    " Covered with moss.",

    // The first verse of "Advance Australia Fair" in the words Peter Dodds McCormick published
    // in 1879 (he died in 1916): in the public domain. The anthem's official words since 1984
    // open with "Australians all" instead.
    " \n"
    " National anthem of Australia:\n"
    " Advance Australia Fair\n"
    " \n"
    " Australia's sons let us rejoice,\n"
    " For we are young and free;\n"
    " We've golden soil and wealth for toil,\n"
    " Our home is girt by sea;\n"
    " Our land abounds in Nature's gifts\n"
    " Of beauty rich and rare;\n"
    " In hist'ry's page, let ev'ry stage\n"
    " Advance Australia fair.\n"
    " In joyful strains then let us sing,\n"
    " Advance Australia fair.",

    // The first verse and the refrain of the State Anthem of the Russian Federation (words of
    // 2000): article 1259 of the Civil Code of the Russian Federation excludes official state
    // symbols from copyright.
    " \n"
    " National anthem of Russia:\n"
    " the State Anthem of the Russian Federation\n"
    " \n"
    " Россия — священная наша держава,\n"
    " Россия — любимая наша страна.\n"
    " Могучая воля, великая слава —\n"
    " Твоё достоянье на все времена!\n"
    " \n"
    " Славься, Отечество наше свободное,\n"
    " Братских народов союз вековой,\n"
    " Предками данная мудрость народная!\n"
    " Славься, страна! Мы гордимся тобой!",
};
