// Kelvandrossa report template: the full shooting schedule.
// One record per scene, rest day and banner day; a day heading opens when DayField changes
// (again, marked "(continued)", on a page the day goes on over) and the day's closing line
// (DayTotalField, which begins with GroupEndField's text) gives its pages and scenes; the three
// element columns hold the scene's lists by category; the whole schedule's totals end it.
object ShootSch: TReport
  Title = 'Kelvandrossa - Shooting schedule'
  PaperSize = Locale
  Orientation = Portrait
  Margins = (10 10 10 10)
  Font.Name = 'Arial'
  Font.Size = 9
  object Head: TBand
    Kind = PageHeader
    Height = 21
    Stretch = True
    object Logo: TImage
      Left = 0
      Top = 0
      Width = 24
      Height = 17
    end
    object SheetTitle: TLabel
      Left = 26
      Top = 0
      Width = 120
      Height = 8
      Caption = 'SHOOTING SCHEDULE'
      Font.Size = 15
      Font.Style = [Bold]
    end
    object PictureField: TField
      Left = 26
      Top = 8
      Width = 120
      Height = 6
      Font.Size = 11
      Font.Style = [Bold]
      WordWrap = True
      Stretch = True
    end
    object CompanyField: TField
      Left = 26
      Top = 14
      Width = 120
      Height = 4.5
      Font.Size = 8
      WordWrap = True
      Stretch = True
    end
    object HeadPage: TSysField
      Left = 146
      Top = 0
      Width = 44
      Height = 5
      Data = PageOfPages
      Caption = 'Page '
      Font.Size = 8
      Font.Style = [Bold]
      Alignment = Right
    end
    object HeadDate: TSysField
      Left = 146
      Top = 5
      Width = 44
      Height = 4.5
      Data = Date
      Caption = 'Printed '
      Font.Size = 7
      Alignment = Right
    end
    object HeadRule: TLine
      Left = 0
      Top = 19
      Width = 190
      Height = 0
      Pen.Width = 0.5
    end
  end
  object Foot: TBand
    Kind = PageFooter
    Height = 6
    object FootRule: TLine
      Left = 0
      Top = 1
      Width = 190
      Height = 0
      Pen.Width = 0.2
      Pen.Color = clGray
    end
    object PrintedOn: TSysField
      Left = 0
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = DateTime
      Caption = 'Printed '
      Font.Size = 6.5
      Font.Color = clGray
    end
    object PageNo: TSysField
      Left = 63.33
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = PageOfPages
      Caption = 'Page '
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Center
    end
    object TemplateName: TSysField
      Left = 126.67
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = FileName
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Right
    end
  end
  object Columns: TBand
    Kind = ColumnHeader
    Height = 6
    RepeatOnEveryPage = True
    object ColLab0: TLabel
      Left = 0
      Top = 0.5
      Width = 29
      Height = 5
      Caption = 'Scene / pages / cast'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab1: TLabel
      Left = 29
      Top = 0.5
      Width = 67
      Height = 5
      Caption = 'Location and synopsis'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab2: TLabel
      Left = 96
      Top = 0.5
      Width = 94
      Height = 5
      Caption = 'Elements'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
  end
  object DayHead: TBand
    Kind = GroupHeader
    Height = 10
    GroupKey = 'DayField'
    KeepTogether = True
    Stretch = True
    RepeatOnEveryPage = True
    ContinuedText = ' (continued)'
    object DayField: TField
      Left = 0
      Top = 2.5
      Width = 190
      Height = 6.5
      Font.Size = 9.5
      Font.Style = [Bold]
      Font.Color = clWhite
      Color = $00603020
      Layout = Center
      WordWrap = True
      Stretch = True
    end
  end
  object Scenes: TBand
    Kind = Detail
    Height = 21
    Stretch = True
    KeepTogether = True
    object RowRule: TLabel
      Left = 0
      Top = 0
      Width = 190
      Height = 21
      Caption = ''
      Frame = [Bottom]
      Pen.Width = 0.25
      Pen.Color = clGray
      Stretch = True
    end
    object SceneField: TField
      Left = 0
      Top = 1
      Width = 28
      Height = 5
      Font.Size = 9.5
      Font.Style = [Bold]
    end
    object PageField: TField
      Left = 0
      Top = 6
      Width = 28
      Height = 4.5
      Font.Size = 8
    end
    object PagesField: TField
      Left = 0
      Top = 10.5
      Width = 28
      Height = 4.5
      Font.Size = 8
    end
    object CastField: TField
      Left = 0
      Top = 15
      Width = 28
      Height = 5
      Font.Size = 8
      WordWrap = True
      Stretch = True
    end
    object LocationField: TField
      Left = 29
      Top = 1
      Width = 66
      Height = 5
      Font.Size = 8.5
      Font.Style = [Bold]
      WordWrap = True
      Stretch = True
    end
    object SynopsisField: TField
      Left = 29
      Top = 6
      Width = 66
      Height = 14
      Font.Size = 8.5
      WordWrap = True
      Stretch = True
    end
    object CatagoryField1: TField
      Left = 96
      Top = 1
      Width = 31
      Height = 19
      Font.Size = 7.5
      WordWrap = True
      Stretch = True
    end
    object CatagoryField2: TField
      Left = 127
      Top = 1
      Width = 31
      Height = 19
      Font.Size = 7.5
      WordWrap = True
      Stretch = True
    end
    object CatagoryField3: TField
      Left = 158
      Top = 1
      Width = 32
      Height = 19
      Font.Size = 7.5
      WordWrap = True
      Stretch = True
    end
  end
  object DayEnd: TBand
    Kind = GroupFooter
    Height = 9
    GroupKey = 'DayField'
    Stretch = True
    object GroupEndField: TField
      Left = 0
      Top = 0
      Width = 0
      Height = 0
    end
    object DayTotalField: TField
      Left = 0
      Top = 1.5
      Width = 190
      Height = 5.5
      Font.Size = 8.5
      Font.Style = [Bold]
      Color = $00EEEEEE
      Alignment = Center
      Layout = Center
      Frame = [Top, Bottom]
      Pen.Width = 0.4
      WordWrap = True
      Stretch = True
    end
  end
  object Totals: TBand
    Kind = Summary
    Height = 17
    Stretch = True
    object TotalRule: TLine
      Left = 0
      Top = 3
      Width = 190
      Height = 0
      Pen.Width = 0.5
    end
    object GrandTotal: TField
      Left = 0
      Top = 4.5
      Width = 190
      Height = 5.5
      Font.Size = 10
      Font.Style = [Bold]
      Alignment = Center
    end
    object ScheduleTotalField: TField
      Left = 0
      Top = 11
      Width = 190
      Height = 5
      Font.Size = 9
      Font.Style = [Bold]
      Alignment = Center
      WordWrap = True
      Stretch = True
    end
  end
end
